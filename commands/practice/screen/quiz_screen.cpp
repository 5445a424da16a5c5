/*
 * Runs the neck quiz: options are checked into a prepared quiz, then questions are asked in a loop
 * until the player leaves or the count is reached. Each question takes a place index from the
 * queue and redraws the neck and status while it waits for keys, played notes or the time limit.
 * Whatever settles it sets `right` and `given`; the shared tail of the loop then scores the
 * answer, returns it to the queue and records it. Strings are numbered from the highest in places
 * and on the screen, but from the lowest in the model, so each crossing goes through ModelString.
 */
#include "commands/practice/screen/quiz_screen.h"

#include <algorithm>
#include <optional>
#include <random>

#include "base/ascii_case.h"
#include "commands/practice/progress/progress_log.h"
#include "commands/practice/progress/progress_summary.h"
#include "commands/practice/quiz/spaced_queue.h"
#include "commands/practice/screen/drill_setup.h"
#include "commands/practice/screen/neck_view.h"
#include "commands/practice/screen/practice_frame.h"
#include "commands/practice/screen/practice_request.h"
#include "commands/practice/screen/screen_listening.h"
#include "music/model/pitch_class.h"
#include "music/model/pitch_hertz.h"
#include "music/model/spelling.h"
#include "music/model/tuning_notes.h"
#include "screen/console/console.h"
#include "screen/console/screen_helpers.h"

namespace {

constexpr int kEnter = 13, kEscape = 27, kBackspace = 8, kDelete = 127;
constexpr int kScanUp = SCAN_KEY + 72, kScanDown = SCAN_KEY + 80, kScanLeft = SCAN_KEY + 75,
              kScanRight = SCAN_KEY + 77;

struct Score {
  int asked = 0;
  int right = 0;
};

// The model's string number (1 = lowest) of a players' one (1 = highest).
int ModelString(const PreparedQuiz& quiz, int playersString) {
  // On six strings, the players' 1 becomes 6 and their 6 becomes 1. The same sum turns a model
  // number back into a players' one.
  return quiz.strings.count + 1 - playersString;
}

std::vector<std::string> NamesOf(const OpenStrings& strings) {
  std::vector<std::string> names;
  for (int i = 0; i < strings.count; ++i)
    names.push_back(PitchName(PitchClassOf(strings.pitches[static_cast<std::size_t>(i)]), true));
  return names;
}

void DrawBoard(const PreparedQuiz& quiz, const std::vector<NeckMark>& marks) {
  // The board spans 12 to 16 frets, so a narrow range is still seen in its surroundings. Frets 5
  // to 7 are drawn as 0 to 12, and frets 10 to 20 as 8 to 20.
  const int first = std::max(0, std::min(quiz.range.firstFret, quiz.range.lastFret - 12));
  const int last = std::min(first + 16, std::max(quiz.range.lastFret, first + 12));
  DrawNeck(quiz.strings, quiz.stringNames, first, std::min(last, HIGHEST_FRET), marks);
}

// `score.asked` counts settled questions, so the open one is numbered one higher: after three
// answers with two right it reads "Question 4    Right 2 of 3". With `done` set the plain count is
// shown, and a negative `secondsLeft` hides the countdown.
void DrawStatus(const Score& score, const std::string& question, const std::string& answer,
                const std::string& message, long secondsLeft, bool done = false) {
  ClearArea(1, 3, SCREEN_COLUMNS, 1);
  std::string status = (done ? std::string("Questions ") + std::to_string(score.asked)
                             : "Question " + std::to_string(score.asked + 1)) +
                       "    Right " + std::to_string(score.right) + " of " + std::to_string(score.asked);
  if (secondsLeft >= 0) status += "    " + std::to_string(secondsLeft) + " s left";
  WriteAt(3, 3, status);
  ClearArea(1, 17, SCREEN_COLUMNS, 3);
  SetTextColour(15);
  WriteAt(3, 17, question + answer);
  SetTextColour(7);
  WriteAt(3, 19, message);
}

void Record(const std::string& progressFile, const std::string& item, const std::string& expected,
            const std::string& given, bool right, long milliseconds, std::string& message) {
  // An empty file name means no progress is kept. When appending fails, the problem takes the
  // place of the verdict in `message`, so the player sees it with the next question. The record
  // takes the given answer before the expected one, the reverse of the parameters here.
  if (progressFile.empty()) return;
  ProgressRecord record{UtcNow(), "quiz", item, given, expected, 0, right, milliseconds};
  std::string problem;
  if (!AppendProgress(progressFile, record, problem)) message = problem;
}

}  // namespace

// Bad options end in a thrown DrillProblem whose text names the option. The strings are opened
// first because the --strings choice is checked against their count, and the places are worked out
// only after strings, frets and key have all narrowed the range.
PreparedQuiz PrepareQuiz(const QuizOptions& options) {
  PreparedQuiz quiz;
  quiz.strings = OpenStringsOf(NotesOrInstrument(options.tuning, options.instrument));
  quiz.stringNames = NamesOf(quiz.strings);
  if (options.strings) {
    const auto set = ParseStringSet(*options.strings, quiz.strings.count);
    if (!set)
      throw DrillProblem("bad --strings \"" + *options.strings + "\": give strings 1 (the highest) to " +
                         std::to_string(quiz.strings.count) + " as 1-3 or 1,2,6");
    quiz.range.strings = *set;
  }
  const auto frets = ParseFretRange(options.frets);
  if (!frets) throw DrillProblem("bad --frets \"" + options.frets + "\": give A-B with 0 <= A <= B <= 24");
  quiz.range.firstFret = frets->first;
  quiz.range.lastFret = frets->second;
  if (options.key) {
    const auto key = ParseKeyName(*options.key);
    if (!key) throw DrillProblem("bad --key \"" + *options.key + "\": use one of " + KEY_NAMES_ACCEPTED);
    // The key does two jobs: it limits which notes are asked, and it decides whether names are
    // spelled with sharps or flats.
    quiz.range.key = PitchClassOfNote(key->note);
    quiz.sharps = !KeyUsesFlats(*key);
  }
  if (options.seconds < 0 || options.seconds > 600)
    throw DrillProblem("bad --seconds " + std::to_string(options.seconds) + ": give 1 to 600 (0: no limit)");
  if (options.questions < 0 || options.questions > 10000)
    throw DrillProblem("bad --questions " + std::to_string(options.questions) +
                       ": give 1 to 10000 (0: until q)");
  if (options.all && !options.find) throw DrillProblem("--all goes with --find");
  quiz.places = QuizPlaces(quiz.range, quiz.strings);
  // The screen indexes `places` with what the queue hands out, so a quiz with no place must not
  // get that far.
  if (quiz.places.empty())
    throw DrillProblem("no place on the neck fits --strings, --frets and --key together");
  quiz.find = options.find;
  quiz.all = options.all;
  quiz.seconds = options.seconds;
  quiz.questions = options.questions;
  quiz.seed = options.seed != 0 ? options.seed : std::random_device{}();
  return quiz;
}

namespace {

// The pitch a place sounds, its string numbered as players number them.
int PitchOfPlace(const PreparedQuiz& quiz, const QuizPlace& place) {
  // The model counts strings from 1 and the array from 0, hence the minus one. On six strings,
  // string 6 at fret 3 reads pitches[0] and adds 3, so an open pitch of 40 gives 43.
  return quiz.strings.pitches[static_cast<std::size_t>(ModelString(quiz, place.string) - 1)] + place.fret;
}

}  // namespace

// The quiz must come from PrepareQuiz, which makes sure there is at least one place. A null
// `request` means no listening, and the quiz then runs on keys alone.
void RunQuizScreen(const PreparedQuiz& quiz, const std::string& progressFile, PracticeIo& io,
                   const PracticeRequest* request) {
  std::optional<ScreenListening> listening;
  if (request != nullptr) listening.emplace(*request, io);
  // The zero point for the sample positions passed to Poll. It is taken once for the whole screen,
  // while `start` below is taken anew for each question.
  const std::int64_t screenStart = io.microsNow();
  std::vector<HeardNote> heard;
  DrawPracticeTitle(quiz.find ? (quiz.all ? "Neck quiz, find every place" : "Neck quiz, find the place")
                              : "Neck quiz, name the note");
  const bool listens = listening && listening->Listening();
  DrawPracticeKeys(
      {quiz.find ? "arrows move the cursor   Enter answers" : "a letter, then # or b, then Enter answers",
       quiz.all ? "space marks a place (again: unmarks)" : "",
       listens ? (quiz.all ? "or play each place from the lowest string up   q back" : "or play it   q back")
               : "q back"});
  if (listening && !listens) DrawStatus({}, "", "", listening->Problem(), -1);
  SpacedQueue queue(static_cast<int>(quiz.places.size()), quiz.seed);
  Score score;
  std::string message;
  for (;;) {
    // A count of 0 never stops the quiz. The verdict on the last question is shown in the closing
    // line, as no further question follows to carry it.
    if (quiz.questions > 0 && score.asked >= quiz.questions) {
      DrawStatus(score,
                 "Done: " + std::to_string(score.right) + " of " + std::to_string(score.asked) + " right.",
                 "", message + "  q to leave.", -1, true);
      for (;;) {
        const int key = NextPracticeKey(io, PRACTICE_UNTIL_KEY);
        if (key == 'q' || key == 'Q' || key == kEscape) return;
      }
    }
    const int index = queue.Next();
    const QuizPlace& asked = quiz.places[static_cast<std::size_t>(index)];
    const std::int64_t start = io.microsNow();
    std::string typed;
    // The cursor starts on the highest string at the lowest fret of the range.
    int cursorString = 1, cursorFret = quiz.range.firstFret;
    std::vector<QuizPlace> marked;
    // Unset while the question is open. Setting it, to true or false, is what ends the loop below.
    std::optional<bool> right;
    // Left empty only when time runs out; the message at the end tells the two kinds of miss apart
    // by this.
    std::string given;
    // In "find every place", the pitches to play in turn, lowest string first.
    std::vector<int> toPlay;
    // A pitch that two places share is listed once for each, so it has to be heard that many
    // times.
    if (quiz.all) {
      std::vector<QuizPlace> places = PlacesOf(asked.pitchClass, quiz.range, quiz.strings);
      // Players number the highest string 1: the lowest string is the last.
      std::sort(places.begin(), places.end(), [](const QuizPlace& a, const QuizPlace& b) {
        return a.string != b.string ? a.string > b.string : a.fret < b.fret;
      });
      for (const QuizPlace& place : places) toPlay.push_back(PitchOfPlace(quiz, place));
    }
    std::size_t played = 0;
    heard.clear();
    while (!right) {
      std::vector<NeckMark> marks;
      std::string question;
      if (!quiz.find) {
        marks.push_back({ModelString(quiz, asked.string), asked.fret, 14, quiz.sharps, NECK_QUESTION});
        question = "Which note is at string " + std::to_string(asked.string) + ", fret " +
                   std::to_string(asked.fret) + "? ";
      } else {
        for (const QuizPlace& each : marked)
          marks.push_back({ModelString(quiz, each.string), each.fret, 11, quiz.sharps, each.pitchClass});
        marks.push_back({ModelString(quiz, cursorString), cursorFret, 14, quiz.sharps, NECK_CURSOR});
        question = (quiz.all ? "Find every " : "Find ") + PitchName(asked.pitchClass, quiz.sharps) +
                   ": string " + std::to_string(cursorString) + ", fret " + std::to_string(cursorFret);
      }
      DrawBoard(quiz, marks);
      const long elapsedMs = static_cast<long>((io.microsNow() - start) / 1000);
      // Rounded up, so 0 shows only once the time is gone: with a limit of 10 s, 0 ms gives 10,
      // 9001 ms gives 1 and 10000 ms gives 0. Without a limit the -1 hides the countdown.
      const long left = quiz.seconds > 0 ? std::max(0L, (quiz.seconds * 1000L - elapsedMs + 999) / 1000) : -1;
      DrawStatus(score, question, typed, message, left);
      // Checked after drawing, so the player sees the 0 before the question closes.
      if (quiz.seconds > 0 && elapsedMs >= quiz.seconds * 1000L) {
        right = false;
        given = "";
        break;
      }
      if (listens) {
        // Microseconds since the screen opened, turned into samples: half a second gives
        // SAMPLE_RATE / 2. Multiplying before dividing keeps the fraction of a second.
        listening->Poll((io.microsNow() - screenStart) * SAMPLE_RATE / 1000000, heard);
        // Notes are judged in the order heard, and those after the one that settles the question
        // are dropped.
        for (const HeardNote& note : heard) {
          if (right) break;
          const std::string name = PitchWithOctave(note.midi);
          if (!quiz.find) {
            given = name;
            // The place has one exact pitch, so the right note in another octave is wrong here,
            // though a typed name carries no octave.
            right = note.midi == PitchOfPlace(quiz, asked);
          } else if (!quiz.all) {
            given = name;
            // The sound cannot tell which string was played, so a note counts if it has the asked
            // name and some place in the quiz sounds exactly that pitch.
            right = PitchClassOf(note.midi) == asked.pitchClass &&
                    std::any_of(quiz.places.begin(), quiz.places.end(),
                                [&](const QuizPlace& p) { return PitchOfPlace(quiz, p) == note.midi; });
          } else if (played < toPlay.size() && note.midi == toPlay[played]) {
            // `typed` is free in this mode and shows how far the player has come, such as "heard 2
            // of 5". Only the next pitch in `toPlay` moves it on; any other note ends the question
            // as wrong.
            typed = "heard " + std::to_string(++played) + " of " + std::to_string(toPlay.size());
            if (played == toPlay.size()) {
              given = std::to_string(played) + " of " + std::to_string(toPlay.size()) + " places";
              right = true;
            }
          } else {
            given = name;
            right = false;
          }
        }
        heard.clear();
        if (right) break;
      }
      // Listening, it looks for the player's notes every frame; else only
      // the seconds left move, on each whole second of the question.
      int within = PRACTICE_FRAME_MS;
      // At 2300 ms into a timed question the wait is 700 ms, so the next redraw falls at 3000 ms.
      // With no limit there is nothing to update and the wait lasts until a key.
      if (!listens)
        within = quiz.seconds > 0 ? static_cast<int>(1000 - elapsedMs % 1000) : PRACTICE_UNTIL_KEY;
      const int key = NextPracticeKey(io, within);
      if (key == ConsoleDevice::kNoKey) continue;
      // Leaving in the middle of a question drops it: it is neither scored, nor returned to the
      // queue, nor recorded.
      if (key == 'q' || key == 'Q' || key == kEscape) return;
      if (!quiz.find) {
        const char c = static_cast<char>(key);
        // The order of these tests gives b its two meanings: typed first it is the note B, after a
        // letter it is a flat, so b b gives "Bb". Backspace clears the whole name, and Enter with
        // nothing typed is ignored.
        if (typed.empty() && ((c >= 'a' && c <= 'g') || (c >= 'A' && c <= 'G')))
          typed = std::string(1, AsciiUpper(c));
        else if (typed.size() == 1 && (c == '#' || c == 'b'))
          typed += c;
        else if (key == kBackspace || key == kDelete)
          typed.clear();
        else if (key == kEnter && !typed.empty()) {
          given = typed;
          right = NameIsRight(typed, asked.pitchClass);
        }
        continue;
      }
      // The highest string is number 1, so Up lowers the number. The cursor stops at the ends
      // instead of wrapping round.
      if (key == kScanUp) cursorString = std::max(1, cursorString - 1);
      if (key == kScanDown) cursorString = std::min(quiz.strings.count, cursorString + 1);
      if (key == kScanLeft) cursorFret = std::max(quiz.range.firstFret, cursorFret - 1);
      if (key == kScanRight) cursorFret = std::min(quiz.range.lastFret, cursorFret + 1);
      const int open = quiz.strings.pitches[static_cast<std::size_t>(ModelString(quiz, cursorString) - 1)];
      const QuizPlace here{cursorString, cursorFret, PitchClassOf(open + cursorFret)};
      // Space adds the place under the cursor or takes it away again, so no place is ever in
      // `marked` twice. The size check on Enter relies on that.
      if (quiz.all && key == ' ') {
        auto found = std::find_if(marked.begin(), marked.end(), [&](const QuizPlace& p) {
          return p.string == here.string && p.fret == here.fret;
        });
        if (found == marked.end())
          marked.push_back(here);
        else
          marked.erase(found);
      }
      if (key == kEnter) {
        if (!quiz.all) {
          given = PitchName(here.pitchClass, quiz.sharps);
          // Only the name is compared, so another place with the same note is as right as the one
          // the queue picked.
          right = here.pitchClass == asked.pitchClass;
        } else {
          const auto wanted = PlacesOf(asked.pitchClass, quiz.range, quiz.strings);
          const bool allFound = std::all_of(wanted.begin(), wanted.end(), [&](const QuizPlace& w) {
            return std::any_of(marked.begin(), marked.end(),
                               [&](const QuizPlace& m) { return m.string == w.string && m.fret == w.fret; });
          });
          // Every wanted place must be marked and nothing else. With three wanted, marking those
          // three and one more fails on the size and gives "4 of 3 places".
          right = allFound && marked.size() == wanted.size();
          given = std::to_string(marked.size()) + " of " + std::to_string(wanted.size()) + " places";
        }
      }
    }
    // The time covers the whole question, from its first drawing to the answer or the time limit.
    const long ms = static_cast<long>((io.microsNow() - start) / 1000);
    const std::string expected = PitchName(asked.pitchClass, quiz.sharps);
    const std::string item = quiz.find ? "find " + expected : QuizPlaceText(asked.string, asked.fret);
    ++score.asked;
    if (*right) ++score.right;
    // The result goes back under the index that Next handed out, before the next question is drawn
    // from the queue.
    queue.Answer(index, *right);
    // Three forms come out of this: "Right: G.", "Not quite: it was G, not A." and "Time is up: it
    // was G." In "find every place" the part after the name is left out, since `given` is then not
    // always a note name.
    message = *right ? "Right: " + expected + "."
                     : (given.empty() ? "Time is up: " : "Not quite: ") + std::string("it was ") + expected +
                           (given.empty() || quiz.all ? "." : ", not " + given + ".");
    // This comes after `message` is set, because a failed write replaces it.
    Record(progressFile, item, expected, quiz.all ? "" : given, *right, ms, message);
  }
}
