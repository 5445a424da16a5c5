// The voicing engine against the chord books: the open chords, the barre
// shapes, the drop voicings and the CAGED shapes written as the books give
// them, and invariants over every quality in every key and tuning.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "music/model/chord_names.h"
#include "music/model/chord_symbol_tones.h"
#include "music/model/instruments.h"
#include "music/model/voicing_families.h"
#include "music/model/voicing_search.h"
#include "tests/support/sweep_sample.h"

namespace {

// A tuning that fails to parse marks the test failed with the parser's reason and gives an empty
// tuning, since a fatal assertion cannot be used in a function that returns a value.
WrittenTuning Tuning(const char* notes) {
  std::string problem;
  const std::optional<WrittenTuning> tuning = ParseTuningNotes(notes, problem);
  EXPECT_TRUE(tuning) << notes << ": " << problem;
  return tuning.value_or(WrittenTuning{});
}

// Lowest string first. Fret texts, string indexes and the bits of string sets below follow the
// same order, so index 0 and bit 0 are the low E.
const char kStandard[] = "E2 A2 D3 G3 B3 E4";

VoicedChord Chord(const std::string& symbol) {
  std::string problem;
  const std::optional<VoicedChord> chord = VoicedChordOf(symbol, problem);
  EXPECT_TRUE(chord) << symbol << ": " << problem;
  return chord.value_or(VoicedChord{});
}

// Takes one character per string, as in "x32010", or fields parted by hyphens where a fret has two
// digits, as in "8-10-10-9-8-8". An x is a string not played.
FretShape Shape(const char* text) {
  std::string problem;
  const std::optional<FretShape> shape = ParseFretShape(text, problem);
  EXPECT_TRUE(shape) << text << ": " << problem;
  return shape.value_or(FretShape{});
}

// The fret to look near is the one limit set here; the others keep their defaults. Results come
// back ranked, so front() is the preferred shape.
std::vector<Voicing> Voicings(const std::string& symbol, const char* tuning = kStandard, int near = 0) {
  VoicingLimits limits;
  limits.near = near;
  return FindVoicings(Chord(symbol), Tuning(tuning), limits);
}

// The place of a shape in the ranking, or -1.
int RankOf(const std::vector<Voicing>& voicings, const char* frets) {
  const FretShape wanted = Shape(frets);
  for (std::size_t i = 0; i < voicings.size(); ++i)
    if (voicings[i].frets.frets == wanted.frets) return static_cast<int>(i);
  // Since -1 would pass a plain upper bound, callers also check the rank from below.
  return -1;
}

// Writes one character per string, with a dot where no finger presses, be the string open or
// silent: x32010 gives ".32.1.". One digit per finger is enough for the numbers 1 to 4.
std::string Fingers(const Fingering& fingering, int strings) {
  std::string text;
  for (int s = 0; s < strings; ++s) {
    const int finger = fingering.fingers[static_cast<std::size_t>(s)];
    text += finger == 0 ? '.' : static_cast<char>('0' + finger);
  }
  return text;
}

TEST(ChordVoicings, TheFirstVoicingOfEachOpenChordIsTheChordBooksShape) {
  // It is not enough for these shapes to be found; they have to rank first with the default
  // limits.
  const struct {
    const char* symbol;
    const char* frets;
  } book[] = {
      {"C", "x32010"},  {"A", "x02220"},  {"G", "320003"},     {"E", "022100"},     {"D", "xx0232"},
      {"Am", "x02210"}, {"Em", "022000"}, {"Dm", "xx0231"},    {"E7", "020100"},    {"A7", "x02020"},
      {"D7", "xx0212"}, {"B7", "x21202"}, {"Cmaj7", "x32000"}, {"Fmaj7", "xx3210"},
  };
  for (const auto& chord : book) {
    const std::vector<Voicing> voicings = Voicings(chord.symbol);
    ASSERT_FALSE(voicings.empty()) << chord.symbol;
    EXPECT_EQ(FretsText(voicings.front().frets), chord.frets) << chord.symbol;
  }
  // The G with the third finger on the B string is the book's other G.
  const int other = RankOf(Voicings("G"), "320033");
  // Rank 0 is taken by 320003 in the table above, so this shape has to follow closely behind. The
  // lower bound also catches the -1 of a shape not found.
  EXPECT_GE(other, 1);
  EXPECT_LE(other, 3);
}

TEST(ChordVoicings, FingersAndBarresAreTheBooksFingering) {
  // Barre ends are string indexes from 0 at the lowest string: 133211 is barred from 0 to 5,
  // x35553 from 1 to 5. The finger text shows a 1 just where the barre itself sounds, so 133211
  // reads "134211".
  const struct {
    const char* frets;
    const char* fingers;
    int barreFret;  // 0 for none
    int barreLow, barreHigh;
  } book[] = {
      {"x32010", ".32.1.", 0, 0, 0},  // C
      {"022100", ".231..", 0, 0, 0},  // E
      {"xx0232", "...132", 0, 0, 0},  // D
      {"320003", "21...3", 0, 0, 0},  // G
      {"320033", "21..34", 0, 0, 0},  // G, the other
      {"x21202", ".213.4", 0, 0, 0},  // B7
      {"133211", "134211", 1, 0, 5},  // F, the E shape at the first fret
      {"355433", "134211", 3, 0, 5},  // G, the E shape at the third
      {"577655", "134211", 5, 0, 5},  // A, the E shape at the fifth
      {"x35553", ".12341", 3, 1, 5},  // C, the A shape at the third
      {"x57775", ".12341", 5, 1, 5},  // D, the A shape at the fifth
      {"8-10-10-9-8-8", "134211", 8, 0, 5},
      // No barre across the open A string: the first finger lies from D up.
      {"101211", "2.1311", 1, 2, 5},
  };
  for (const auto& shape : book) {
    const FretShape frets = Shape(shape.frets);
    const Fingering fingering = FingerShape(frets);
    EXPECT_EQ(Fingers(fingering, frets.count), shape.fingers) << shape.frets;
    EXPECT_LE(fingering.fingersUsed, MOST_FINGERS) << shape.frets;
    if (shape.barreFret == 0) {
      EXPECT_FALSE(fingering.barre) << shape.frets;
      // Without a barre there is nothing to compare, and the checks below would dereference an
      // empty optional.
      continue;
    }
    ASSERT_TRUE(fingering.barre) << shape.frets;
    EXPECT_EQ(fingering.barre->fret, shape.barreFret) << shape.frets;
    EXPECT_EQ(fingering.barre->lowString, shape.barreLow) << shape.frets;
    EXPECT_EQ(fingering.barre->highString, shape.barreHigh) << shape.frets;
  }
  // Five notes where no barre can lie (an open string between each) are no
  // chord a hand plays.
  EXPECT_GT(FingerShape(Shape("1-0-2-0-3-0-4-1")).fingersUsed, MOST_FINGERS);
}

TEST(ChordVoicings, BarreChordsAreFoundNearTheFretAsked) {
  // The barre shapes compete with other voicings around the same fret, so they need a good place
  // and not the first one.
  const struct {
    const char* symbol;
    int near;
    const char* frets;
  } book[] = {
      {"F", 1, "133211"},  {"G", 3, "355433"},  {"A", 5, "577655"},      {"Bb", 6, "688766"},
      {"C", 3, "x35553"},  {"D", 5, "x57775"},  {"E", 7, "x-7-9-9-9-7"}, {"Am", 5, "577555"},
      {"Cm", 3, "x35543"}, {"G7", 3, "353433"},
  };
  for (const auto& shape : book) {
    const int rank = RankOf(Voicings(shape.symbol, kStandard, shape.near), shape.frets);
    // Both bounds are needed: a shape that is missing has rank -1, which the upper bound alone
    // would let through.
    EXPECT_GE(rank, 0) << shape.symbol << " " << shape.frets;
    EXPECT_LE(rank, 20) << shape.symbol << " " << shape.frets;
  }
}

TEST(ChordVoicings, OtherTuningsGiveThePlayersShapes) {
  // Open G rings G major open and is barred for C and D, the low string
  // left out where it is not the root; DADGAD is a suspended D open; the
  // ukulele's C and Am are one finger.
  const char kOpenG[] = "D2 G2 D3 G3 B3 D4";
  // Strings 1 to 5 sound G D G B D, with the root at the bottom; the low D, a fifth, is the one
  // left out.
  EXPECT_EQ(FretsText(Voicings("G", kOpenG).front().frets), "x00000");
  EXPECT_EQ(FretsText(Voicings("C", kOpenG, 5).front().frets), "x55555");
  // Here the low string is the root D itself, so it rings open under the barre at the seventh
  // fret.
  EXPECT_EQ(FretsText(Voicings("D", kOpenG, 7).front().frets), "077777");
  EXPECT_EQ(FretsText(Voicings("Dsus4", "D2 A2 D3 G3 A3 D4").front().frets), "000000");
  // Four strings give four characters, and the first is not the lowest in pitch. 0003 sounds G C E
  // C, and 2000 in the next line A C E A.
  EXPECT_EQ(FretsText(Voicings("C", "G4 C4 E4 A4").front().frets), "0003");
  EXPECT_EQ(FretsText(Voicings("Am", "G4 C4 E4 A4").front().frets), "2000");
}

TEST(ChordVoicings, ACapoMovesTheOpenShapesUpTheNeck) {
  VoicingLimits limits;
  // Frets in the result are counted from the capo: the zeros of x32010 sound two semitones above
  // the open strings, which turns the C shape into D.
  limits.capo = 2;
  // D under a capo at the second fret is played as a C shape.
  EXPECT_EQ(FretsText(FindVoicings(Chord("D"), Tuning(kStandard), limits).front().frets), "x32010");
}

TEST(ChordVoicings, ASlashChordHasItsBassLowest) {
  for (const char* symbol : {"C/E", "C/G", "D/F#", "Am/G", "G/B"}) {
    const VoicedChord chord = Chord(symbol);
    const std::vector<Voicing> voicings = FindVoicings(chord, Tuning(kStandard), VoicingLimits{});
    ASSERT_FALSE(voicings.empty()) << symbol;
    for (const Voicing& v : voicings) {
      // Finds the lowest sounding string by height and not by index, since a string fretted high
      // up can sound above the next one played open. A negative semitone marks a silent string.
      int lowest = -1;
      for (int s = 0; s < v.frets.count; ++s)
        if (v.semitones[static_cast<std::size_t>(s)] >= 0 &&
            (lowest < 0 ||
             v.heights[static_cast<std::size_t>(s)] < v.heights[static_cast<std::size_t>(lowest)]))
          lowest = s;
      // Fatal, because lowest is used as an index below and stays -1 if no string sounds.
      ASSERT_GE(lowest, 0);
      // Heights that are multiples of 12 are C, while the bass is numbered from 1 for C, hence the
      // minus one. For D/F# the bass is 7, so the lowest height must leave 6 when divided by 12.
      EXPECT_EQ((v.heights[static_cast<std::size_t>(lowest)] - (*chord.bass - 1)) % 12, 0)
          << symbol << " " << FretsText(v.frets);
    }
  }
}

// The string set is a bit mask with bit 0 for the lowest string, so 0b111100 selects the four
// highest. Shapes keep the order of the family, which the callers compare too.
std::vector<std::string> FamilyShapes(const std::vector<FamilyVoicing>& family, unsigned strings) {
  std::vector<std::string> shapes;
  for (const FamilyVoicing& f : family)
    if (f.strings == strings) shapes.push_back(FretsText(f.voicing.frets) + " " + f.label);
  return shapes;
}

TEST(ChordVoicings, DropVoicingsAreTheBooksInEveryInversion) {
  const WrittenTuning standard = Tuning(kStandard);
  // The root position x-x-10-12-12-12 sounds C G B E. That is the close chord G B C E with its
  // second note from the top, C, taken down an octave.
  const std::vector<FamilyVoicing> drop2 =
      DropVoicings(Chord("Cmaj7"), standard, VoicingLimits{}, DropKind::kDrop2);
  EXPECT_EQ(FamilyShapes(drop2, 0b111100u),
            (std::vector<std::string>{"x-x-10-12-12-12 root position", "xx2413 first inversion",
                                      "xx5557 second inversion", "xx9988 third inversion"}));
  // Every string set of four holds every inversion; on the lowest, all
  // fourths, one inversion stretches over five frets, as the books show it.
  for (unsigned set : {0b001111u, 0b011110u, 0b111100u})
    EXPECT_EQ(FamilyShapes(drop2, set).size(), 4u) << set;
  EXPECT_EQ(FamilyShapes(drop2, 0b001111u)[1], "12-14-10-12-x-x first inversion");

  // Here the third note from the top is lowered: 8x998x sounds C B E G, from the close B C E G.
  // The wider gap above the bass skips a string, which is why bit 1 is missing in 0b011101.
  const std::vector<FamilyVoicing> drop3 =
      DropVoicings(Chord("Cmaj7"), standard, VoicingLimits{}, DropKind::kDrop3);
  EXPECT_EQ(FamilyShapes(drop3, 0b011101u),
            (std::vector<std::string>{"8x998x root position", "12-x-10-12-12-x first inversion",
                                      "3x241x second inversion", "7x555x third inversion"}));
  EXPECT_EQ(FamilyShapes(drop3, 0b111010u).size(), 4u);
  // A triad has no drop voicing; a chord of five notes neither.
  EXPECT_TRUE(DropVoicings(Chord("C"), standard, VoicingLimits{}, DropKind::kDrop2).empty());
  EXPECT_TRUE(DropVoicings(Chord("C9"), standard, VoicingLimits{}, DropKind::kDrop2).empty());
}

TEST(ChordVoicings, TriadsLieOnEachSetOfThreeStringsInEachInversion) {
  const std::vector<FamilyVoicing> triads = TriadVoicings(Chord("C"), Tuning(kStandard), VoicingLimits{});
  // The order goes by inversion and not by place on the neck, with frets around 5, then 9, then
  // the open position. xxx553 sounds C E G, xxx988 E G C and xxx010 G C E.
  EXPECT_EQ(FamilyShapes(triads, 0b111000u),
            (std::vector<std::string>{"xxx553 root position", "xxx988 first inversion",
                                      "xxx010 second inversion"}));
  // The four masks are the sets of three neighbouring strings on a six-string neck, from the
  // lowest to the highest.
  for (unsigned set : {0b000111u, 0b001110u, 0b011100u, 0b111000u})
    EXPECT_EQ(FamilyShapes(triads, set).size(), 3u);
}

TEST(ChordVoicings, TheCagedShapesOfCRiseUpTheNeckInTheirOrder) {
  std::vector<std::string> shapes;
  for (const FamilyVoicing& f : CagedVoicings(Chord("C"), Tuning(kStandard), VoicingLimits{}))
    shapes.push_back(FretsText(f.voicing.frets) + " " + f.label);
  // Comparing the whole list checks the order as well: the lowest frets pressed are 1, 3, 5, 8 and
  // 10.
  EXPECT_EQ(shapes, (std::vector<std::string>{"x32010 C shape", "x35553 A shape", "875558 G shape",
                                              "8-10-10-9-8-8 E shape", "x-x-10-12-13-12 D shape"}));
  EXPECT_EQ(CagedVoicings(Chord("Am"), Tuning(kStandard), VoicingLimits{}).size(), 5u);
  // A minor triad gets five shapes as the major does, while a seventh chord gets an empty list.
  EXPECT_TRUE(CagedVoicings(Chord("C7"), Tuning(kStandard), VoicingLimits{}).empty());
}

// The namer, given a voicing's notes lowest first, knows it by the symbol
// it was asked for (the root's spelling aside: C# and Db are one chord).
bool NamesBack(const VoicedChord& chord, const std::string& quality, const Voicing& v) {
  // Pairs of height and string, so that sorting orders the notes by pitch and settles equal
  // heights by string. String order alone would not do for tunings whose first string is not the
  // lowest.
  std::vector<std::pair<int, int>> sounding;
  for (int s = 0; s < v.frets.count; ++s)
    if (v.semitones[static_cast<std::size_t>(s)] >= 0)
      sounding.push_back({v.heights[static_cast<std::size_t>(s)], s});
  std::sort(sounding.begin(), sounding.end());
  std::vector<GivenNote> notes;
  for (const auto& [height, string] : sounding)
    notes.push_back({static_cast<NoteIndex>(height % 12 + 1), std::nullopt});
  // Asked without a bass, so that an inversion is not given a slash and its name still ends in the
  // plain quality. Any reading may match: the notes of C6 are named Am7 first and C6 second.
  for (const ChordName& name : NameChords(notes, false)) {
    const std::string root = SpelledNoteText(name.root);
    // Compares the root by pitch and the rest as text. Cutting off the name's own root, whatever
    // its length, turns "Dbm7" into "m7".
    if (PitchOf(name.root) == chord.root && name.name.substr(root.size()) == quality) return true;
  }
  return false;
}

TEST(ChordVoicings, EveryVoicingIsTheChordAndCanBePlayed) {
  const char* const qualities[] = {"",   "m",   "dim",  "aug",  "7",     "m7",      "maj7",    "m7b5", "dim7",
                                   "6",  "m6",  "sus4", "sus2", "7sus4", "9",       "m9",      "maj9", "11",
                                   "13", "7#9", "7b9",  "6/9",  "add9",  "maj7#11", "m(maj7)", "5"};
  const char* const roots[] = {"C", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
  std::vector<std::string> tunings = {"D2 A2 D3 G3 A3 D4", "D2 G2 D3 G3 B3 D4", "D2 A2 D3 G3 B3 E4"};
  // Adds the tunings of the instrument table, so an instrument added there is swept as well.
  for (const Instrument& instrument : Instruments()) tunings.emplace_back(instrument.tuning);
  // Under the sanitizers one root in four.
  SweepSample sample(4);
  int checked = 0;
  for (const std::string& tuningText : tunings) {
    const WrittenTuning tuning = Tuning(tuningText.c_str());
    for (const char* quality : qualities)
      for (const char* root : roots) {
        // Asked once for each mix of tuning, quality and root, before the search, so that a
        // skipped one costs next to nothing.
        if (!sample.Takes()) continue;
        const VoicedChord chord = Chord(std::string(root) + quality);
        const std::vector<Voicing> voicings = FindVoicings(chord, tuning, VoicingLimits{});
        // Looks at no more than the eight voicings ranked first, and at fewer where the search
        // finds fewer.
        const std::size_t first = std::min<std::size_t>(voicings.size(), 8);
        for (std::size_t i = 0; i < first; ++i) {
          const Voicing& v = voicings[i];
          const std::string what =
              chord.symbol + " " + FretsText(v.frets) + " in " + tuningText + sample.SeedText();
          // One bit for each semitone above the root: a C major voicing sets bits 0, 4 and 7, and
          // doubled notes set the same bit again.
          unsigned heard = 0;
          // Starts with lowest above highest, which stays so when no string is fretted and lets
          // the span check below be skipped for shapes played open.
          int lowest = 99, highest = 0;
          for (int s = 0; s < v.frets.count; ++s) {
            const auto at = static_cast<std::size_t>(s);
            // The test for a silent string comes first because shifting by a negative number is
            // undefined.
            if (v.semitones[at] >= 0) heard |= 1u << v.semitones[at];
            // Open and silent strings are left out, as they do not stretch the hand.
            if (v.frets.frets[at] > 0) {
              lowest = std::min(lowest, v.frets.frets[at]);
              highest = std::max(highest, v.frets.frets[at]);
            }
          }
          for (const VoicedTone& tone : chord.tones) {
            const bool sounds = (heard >> tone.semitones) & 1u;
            // A tone may be absent only if MayOmit allows it for this chord.
            EXPECT_TRUE(sounds || MayOmit(chord, tone, false)) << what << ": no " << tone.semitones;
            // Clears the chord's own tones one by one, so that any bit left after the loop is a
            // note that does not belong to the chord.
            heard &= ~(1u << tone.semitones);
          }
          EXPECT_EQ(heard, 0u) << what << ": a note outside the chord";
          EXPECT_LE(v.fingering.fingersUsed, MOST_FINGERS) << what;
          if (lowest <= highest) {
            // The span counts both end frets: 577655 goes from 5 to 7 and takes three. Four are
            // allowed, or five once the lowest fretted note lies above the twelfth fret.
            EXPECT_LE(highest - lowest + 1, lowest > 12 ? 5 : 4) << what;
          }
          if (v.fingering.barre) {
            // A string under the barre cannot sound below it, so an open string in that range
            // would fail here.
            for (int s = v.fingering.barre->lowString; s <= v.fingering.barre->highString; ++s)
              EXPECT_GE(v.frets.frets[static_cast<std::size_t>(s)], v.fingering.barre->fret) << what;
          }
          EXPECT_TRUE(NamesBack(chord, quality, v)) << what;
          ++checked;
        }
      }
  }
  // A search that returned nothing would skip the inner loop and fail none of its checks; this
  // count catches that. The bound goes through the sample because a thinned sweep checks fewer
  // voicings.
  EXPECT_GT(checked, sample.AtLeast(1000));
}

TEST(ChordVoicings, SymbolsReadAsPlayersWriteThem) {
  // Semitones are listed in rising order within one octave and not by degree: in Bb13 the ninth,
  // 14, becomes 2 and the thirteenth, 21, becomes 9. The bass is a note number counted from 1 for
  // C, so E is 5 and F# is 7.
  const struct {
    const char* symbol;
    std::vector<int> semitones;
    int bass;  // -1 for none
  } book[] = {
      {"C", {0, 4, 7}, -1},
      {"Am7", {0, 3, 7, 10}, -1},
      {"F#m7b5", {0, 3, 6, 10}, -1},
      {"Bb13", {0, 2, 4, 7, 9, 10}, -1},
      {"E7#9", {0, 3, 4, 7, 10}, -1},
      {"C/E", {0, 4, 7}, 5},
      {"Dsus4", {0, 5, 7}, -1},
      {"G6/9", {0, 2, 4, 7, 9}, -1},
      {"Cmaj7#11", {0, 4, 6, 7, 11}, -1},
      {"A5", {0, 7}, -1},
      {"Ebdim7", {0, 3, 6, 9}, -1},
      {"D/F#", {0, 4, 7}, 7},
  };
  for (const auto& c : book) {
    const VoicedChord chord = Chord(c.symbol);
    std::vector<int> semitones;
    for (const VoicedTone& tone : chord.tones) semitones.push_back(tone.semitones);
    EXPECT_EQ(semitones, c.semitones) << c.symbol;
    // Note numbers start at 1, so -1 can stand for no bass without clashing with a real one.
    EXPECT_EQ(chord.bass ? *chord.bass : -1, c.bass) << c.symbol;
  }
  // "C/H" has a good chord and fails on its bass alone. The problem text is declared inside the
  // loop so that a message left by one symbol cannot pass for the next one's.
  for (const char* bad : {"H7", "Cxyz", "C/H", "", "c"}) {
    std::string problem;
    EXPECT_FALSE(VoicedChordOf(bad, problem)) << bad;
    EXPECT_FALSE(problem.empty()) << bad;
  }
}

}  // namespace
