/*
 * Runs the whole fretolux-print command, from the argument list to the exit status. RunPrint lets
 * CLI11 fill an Options, and Run checks those values, finds and reads the library, and then either
 * lists names or builds Fretboards and passes them to Render. The complete text is made before the
 * output file is opened, so a failure while drawing leaves an existing file as it was. Faults
 * travel as UsageError or FileError from wherever they are found up to RunPrint, which alone
 * prints them and turns them into a status.
 */
#include "app/print/print_command.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "app/cli/command_line_words.h"
#include "app/print/fretboard.h"
#include "app/print/handout_of_boards.h"
#include "app/print/handout_renderers.h"
#include "app/print/name_match.h"
#include "app/print/print_library.h"
#include "app/print/renderers.h"
#include "library/location/library_location.h"

namespace {

constexpr char kProgram[] = "fretolux-print";
constexpr char kFooter[] =
    "The library is the folder given by --library, else the per-user one with\n"
    "--user, else the folder FRETOLUX_LIBRARY names, else the current directory;\n"
    "where that holds none, the installed shipped library is read. Nothing is\n"
    "ever written to a library. See fretolux-print(1).";

enum class Format { kText, kAnsi, kSvg, kJson, kPng, kPdf, kHtml };

// The initial values are the defaults that take effect when an option is left out. The optional
// fields stay empty instead, so that Run can tell an option not given from one given with its
// default value.
struct Options {
  std::vector<std::string> name;
  std::string key = "C";
  bool arpeggio = false;
  std::optional<std::string> tuning;
  std::string frets = "0-12";
  std::string labels = "names";
  bool leftHanded = false;
  std::string spelling = "key";
  std::optional<std::string> format;
  std::optional<std::string> paper;
  std::optional<std::string> output;
  bool all = false;
  std::optional<std::string> list;
  std::optional<std::string> library;
  bool user = false;
};

// A command-line fault: its message, said on one line with status 2.
struct UsageError {
  std::string message;
};

// A library or output file fault: status 1.
struct FileError {
  std::string message;
};

// The separator goes before each word once out holds text, so there is none at either end, and an
// empty list gives an empty string.
std::string Joined(const std::vector<std::string>& words, const char* separator) {
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : separator) + word;
  return out;
}

// Strips spaces and tabs only. Text of nothing but blanks returns early, since there is no first
// position to count from; in " Am " the first kept position is 1 and the last 2, so two characters
// are taken.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Finds given among the accepted words, in exactly their case, and returns the value paired with
// it. The words passed over are collected on the way, so that after a miss they make up the list
// in the message. The accepted list must not be empty, because the last word is taken from it.
template <typename Value>
Value OneOf(const std::string& given, const char* option,
            const std::vector<std::pair<const char*, Value>>& accepted) {
  std::vector<std::string> words;
  for (const auto& [word, value] : accepted) {
    if (given == word) return value;
    words.emplace_back(word);
  }
  // The last word is split off to be joined with "or", as in "use names, intervals or dots".
  const std::string last = words.back();
  words.pop_back();
  throw UsageError{"bad " + std::string(option) + " " + Quoted(given) + ": use " + Joined(words, ", ") +
                   " or " + last};
}

// Splits at the first dash, so "5-17" gives 5 and 17. In "5-17-3" the second part is "17-3", which
// is too long and is refused, and "-5" fails because its first part is empty.
FretWindow ParseWindow(const std::string& text) {
  const UsageError bad{"bad --frets " + Quoted(text) +
                       ": use A-B with 0 <= A < B <= " + std::to_string(HIGHEST_FRET) + ", such as 5-17"};
  const std::size_t dash = text.find('-');
  if (dash == std::string::npos) throw bad;
  const auto number = [&bad](const std::string& digits) {
    // At most two digits are let through, and only digits, so stoi can neither overflow nor stop
    // halfway.
    if (digits.empty() || digits.size() > 2) throw bad;
    for (char c : digits)
      if (c < '0' || c > '9') throw bad;
    return std::stoi(digits);
  };
  const FretWindow window{number(text.substr(0, dash)), number(text.substr(dash + 1))};
  // Equal ends such as 5-5 are refused too, since the window must span at least one fret step.
  if (window.first >= window.last || window.last > HIGHEST_FRET) throw bad;
  return window;
}

// Slot 1 becomes element 0 of the result, so callers add one to an index to get back to the slot.
std::vector<std::string> ItemNames(const ItemList& list, int count) {
  std::vector<std::string> names;
  for (int slot = 1; slot <= count; ++slot) names.push_back(ShownName(list[slot].name));
  return names;
}

std::vector<std::string> TuningNames(const PrintLibrary& library) {
  std::vector<std::string> names;
  for (int slot = 1; slot <= library.tuningCount; ++slot)
    names.push_back(ShownName(library.tunings[slot].name));
  return names;
}

// The standard tuning stands in for an empty tuning list, as in the program.
TuningRecord StandardTuning() {
  TuningRecord tuning{};
  // Listed from the first string on: notes[1] gets 5, notes[2] gets 12, and so on to notes[6].
  const NoteIndex standard[STRING_COUNT] = {5, 12, 8, 3, 10, 5};
  for (int s = 1; s <= STRING_COUNT; ++s) tuning.notes[s] = standard[s - 1];
  return tuning;
}

// Returns nullopt rather than throwing, because text that is not six notes may still be a tuning's
// prefix. One word that ParseNoteName refuses rejects the whole text.
std::optional<TuningRecord> TuningOfNotes(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  if (words.size() != STRING_COUNT) return std::nullopt;
  TuningRecord tuning{};
  for (int s = 1; s <= STRING_COUNT; ++s) {
    const std::optional<SpelledNote> note = ParseNoteName(words[static_cast<std::size_t>(s - 1)]);
    if (!note) return std::nullopt;
    tuning.notes[s] = PitchOf(*note);
  }
  return tuning;
}

// The name is what the diagram is given for its tuning; it stays empty when the standard tuning
// stands in.
struct ChosenTuning {
  TuningRecord record{};
  std::string name;
};

// Looks in a fixed order: no option takes the first tuning, then come a whole name, six notes and
// a prefix. Keeping the prefix last means that typed notes are not taken for the start of some
// tuning's name.
ChosenTuning ChooseTuning(const PrintLibrary& library, const std::optional<std::string>& given) {
  if (!given) {
    if (library.tuningCount == 0) return {StandardTuning(), ""};
    return {library.tunings[1], ShownName(library.tunings[1].name)};
  }
  const std::vector<std::string> names = TuningNames(library);
  const std::string typed = Trimmed(*given);
  for (std::size_t i = 0; i < names.size(); ++i)
    if (SameNameIgnoringCase(names[i], typed)) return {library.tunings[static_cast<int>(i) + 1], names[i]};
  // Typed notes become the tuning's name just as they were given, without trimming.
  if (const std::optional<TuningRecord> notes = TuningOfNotes(*given)) return {*notes, *given};
  const NameMatch match = MatchName(names, *given);
  if (match.index >= 0)
    return {library.tunings[match.index + 1], names[static_cast<std::size_t>(match.index)]};
  throw UsageError{"no tuning " + Quoted(*given) +
                   ": give a tuning of the library (--list tunings) or six notes, top row first, such as "
                   "\"D A F# D A D\""};
}

// The record is a pointer into the PrintLibrary searched, so it is valid only as long as that
// library is.
struct ChosenItem {
  const ItemRecord* record = nullptr;
  ItemKind kind = ItemKind::kScale;
};

std::string ListSummary(const std::vector<std::string>& names, std::size_t most) {
  // The smaller of the two counts keeps the end iterator inside names when fewer than most are
  // there.
  std::vector<std::string> shown(names.begin(),
                                 names.begin() + static_cast<long>(std::min(most, names.size())));
  return Joined(shown, ", ") + (names.size() > most ? ", ..." : "");
}

// Without -a the scales are looked through first, then the arpeggios: a
// whole name in either before a prefix in either.
ChosenItem ChooseItem(const PrintLibrary& library, const std::string& typed, bool arpeggiosOnly) {
  const std::vector<std::string> scales =
      arpeggiosOnly ? std::vector<std::string>{} : ItemNames(library.scales, library.scaleCount);
  const std::vector<std::string> arpeggios = ItemNames(library.arpeggios, library.arpeggioCount);
  for (std::size_t i = 0; i < scales.size(); ++i)
    if (SameNameIgnoringCase(scales[i], typed))
      return {&library.scales[static_cast<int>(i) + 1], ItemKind::kScale};
  for (std::size_t i = 0; i < arpeggios.size(); ++i)
    if (SameNameIgnoringCase(arpeggios[i], typed))
      return {&library.arpeggios[static_cast<int>(i) + 1], ItemKind::kArpeggio};
  // The scales get the first round, and their result is final if the prefix fits any of them: one
  // fit is returned and several throw. With arpeggiosOnly the scales list is empty, so that round
  // has no names to offer.
  for (const bool inScales : {true, false}) {
    const NameMatch match = MatchName(inScales ? scales : arpeggios, typed);
    if (match.index >= 0)
      return inScales ? ChosenItem{&library.scales[match.index + 1], ItemKind::kScale}
                      : ChosenItem{&library.arpeggios[match.index + 1], ItemKind::kArpeggio};
    if (!match.names.empty())
      throw UsageError{Quoted(typed) + " fits several " + (inScales ? "scales" : "arpeggios") + ": " +
                       ListSummary(match.names, 6)};
  }
  std::vector<std::string> every = scales;
  every.insert(every.end(), arpeggios.begin(), arpeggios.end());
  const std::string kind = arpeggiosOnly ? "arpeggio" : "scale or arpeggio";
  // An empty library gets its own message, as there would be no closest names to suggest.
  if (every.empty()) throw UsageError{"no " + kind + " named " + Quoted(typed) + ": the library has none"};
  throw UsageError{"no " + kind + " named " + Quoted(typed) +
                   "; closest: " + Joined(ClosestNames(every, typed, 3), ", ")};
}

// Tries the chosen folder, then the shipped one. The fallback is for folders that come from
// elsewhere than --library; a wrong folder there must be reported, or the user would get diagrams
// from a library they did not ask for.
std::string LibraryDirectory(const Options& options, const PrintEnvironment& environment) {
  const LibraryChoice choice =
      ChooseLibraryDirectory(options.library, options.user, environment.libraryVariable);
  if (!choice.directory.empty() && HoldsLibrary(choice.directory)) return choice.directory;
  // A folder named on this command line is the one the user means.
  if (choice.source == LibrarySource::kOption)
    throw FileError{"no library in " + choice.directory +
                    " (--library): it needs scalefil, arpegfil and tuningfi"};
  if (!environment.shippedLibrary.empty() && HoldsLibrary(environment.shippedLibrary))
    return environment.shippedLibrary;
  // The directory can be empty, when no per-user folder is known, and the message then says so
  // instead of showing a blank.
  const std::string where = choice.directory.empty() ? std::string("no per-user folder") : choice.directory;
  throw FileError{"no library in " + where + " (" + LibrarySourceName(choice.source) +
                  ") and no shipped library installed; fretolux-seed copies one, or use --library DIR"};
}

// SVG, HTML, PNG and PDF take all boards in one call and return from the switch. The cases that
// break go on to the loop below, which renders board by board and joins the results.
std::string Render(const std::vector<Fretboard>& boards, Format format, Paper paper) {
  switch (format) {
    case Format::kSvg: return RenderSvg(boards);
    case Format::kHtml: return RenderHtml(HandoutOf(boards, paper));
    case Format::kPng:
    case Format::kPdf: {
      // PNG is made from the SVG text, while PDF is made from the handout that HTML also uses. A
      // failed rendering comes back as a problem text, which becomes a FileError here.
      const RenderedFile file =
          format == Format::kPng ? RenderPng(RenderSvg(boards)) : RenderPdf(HandoutOf(boards, paper));
      if (!file.problem.empty())
        throw FileError{"cannot draw the " + std::string(format == Format::kPng ? "PNG" : "PDF") + ": " +
                        file.problem};
      return file.bytes;
    }
    case Format::kJson:
      // A single board is rendered with 2 as the second argument, several with -1 in the loop
      // below.
      if (boards.size() == 1) return RenderJson(boards.front(), 2);
      break;
    case Format::kText:
    case Format::kAnsi: break;
  }
  std::string out;
  for (const Fretboard& board : boards) {
    if (format == Format::kJson) {
      out += RenderJson(board, -1);
    } else {
      // The extra newline goes between text boards only, not before the first.
      out += (out.empty() ? "" : "\n") + RenderText(board, format == Format::kAnsi);
    }
  }
  return out;
}

// Returns 0 or throws; the messages and the other statuses are RunPrint's work. The order matters:
// option checks, library, text, output.
int Run(const Options& options, const PrintEnvironment& environment, std::ostream& out, std::ostream& err) {
  // Everything the user typed is checked before any file is read.
  const std::optional<SpelledKey> key = ParseKeyName(options.key);
  if (!key) throw UsageError{"bad key " + Quoted(options.key) + ": use one of " + KEY_NAMES_ACCEPTED};
  const LabelStyle labels = OneOf<LabelStyle>(
      options.labels, "--labels",
      {{"names", LabelStyle::kNames}, {"intervals", LabelStyle::kIntervals}, {"dots", LabelStyle::kDots}});
  const SpellingStyle spelling = OneOf<SpellingStyle>(
      options.spelling, "--spelling",
      {{"key", SpellingStyle::kKey}, {"sharps", SpellingStyle::kSharps}, {"flats", SpellingStyle::kFlats}});
  // Colour codes are the default only when the text really goes to the terminal; with -o the
  // default is plain text even if standard output is one.
  const bool ansiByDefault = environment.outputIsTerminal && !options.output;
  const Format format = options.format ? OneOf<Format>(*options.format, "--format",
                                                       {{"text", Format::kText},
                                                        {"ansi", Format::kAnsi},
                                                        {"svg", Format::kSvg},
                                                        {"json", Format::kJson},
                                                        {"png", Format::kPng},
                                                        {"pdf", Format::kPdf},
                                                        {"html", Format::kHtml}})
                                       : (ansiByDefault ? Format::kAnsi : Format::kText);
  const FretWindow window = ParseWindow(options.frets);
  const bool paged = format == Format::kPdf || format == Format::kHtml;
  const Paper paper = options.paper ? OneOf<Paper>(*options.paper, "--paper",
                                                   {{"a4", Paper::kA4}, {"letter", Paper::kLetter}})
                                    : Paper::kA4;
  // This has to look at whether the option was given, not at paper, which is A4 either way.
  if (options.paper && !paged) throw UsageError{"--paper goes with -f pdf or -f html"};
  // Binary bytes would garble the terminal, as they would any other's.
  if ((format == Format::kPng || format == Format::kPdf) && !options.output && environment.outputIsTerminal)
    throw UsageError{"-f " + *options.format + " writes a binary file: give -o FILE or send it to a pipe"};
  // NAME may come as several arguments, so a name with blanks needs no quotes: harmonic and minor
  // become "harmonic minor". A name of blanks only counts as none.
  const std::string name = Trimmed(Joined(options.name, " "));
  enum class ListKind { kScales, kArpeggios, kTunings };
  std::optional<ListKind> list;
  if (options.list)
    list = OneOf<ListKind>(*options.list, "--list",
                           {{"scales", ListKind::kScales},
                            {"arpeggios", ListKind::kArpeggios},
                            {"tunings", ListKind::kTunings}});
  // These three checks leave exactly one of --all, --list and NAME in force, which the code below
  // relies on when it chooses what to produce.
  if (options.all && list) throw UsageError{"--all and --list do not go together"};
  if ((options.all || list) && !name.empty())
    throw UsageError{std::string(options.all ? "--all" : "--list") + " takes no NAME, but " + Quoted(name) +
                     " was given"};
  if (!options.all && !list && name.empty())
    throw UsageError{"no NAME given: name a scale or an arpeggio, or use --all or --list"};

  PrintLibrary library;
  const std::string directory = LibraryDirectory(options, environment);
  std::string problem;
  std::vector<std::string> warnings;
  if (!ReadPrintLibrary(directory, library, problem, warnings)) throw FileError{problem};
  // Warnings go to the error stream and do not stop the run, so the diagram or list on standard
  // output stays free of them.
  for (const std::string& warning : warnings) err << kProgram << ": warning: " << warning << "\n";

  std::string text;
  if (list) {
    const std::vector<std::string> names =
        *list == ListKind::kScales      ? ItemNames(library.scales, library.scaleCount)
        : *list == ListKind::kArpeggios ? ItemNames(library.arpeggios, library.arpeggioCount)
                                        : TuningNames(library);
    for (const std::string& entry : names) text += entry + "\n";
  } else {
    // The tuning is looked up before the item, so if both names are wrong the message is about the
    // tuning.
    const ChosenTuning tuning = ChooseTuning(library, options.tuning);
    FretboardRequest request;
    request.key = *key;
    request.tuning = tuning.record;
    request.tuningName = tuning.name;
    request.window = window;
    request.labels = labels;
    request.spelling = spelling;
    request.leftHanded = options.leftHanded;
    std::vector<Fretboard> boards;
    if (options.all) {
      const ItemList& items = options.arpeggio ? library.arpeggios : library.scales;
      const int count = options.arpeggio ? library.arpeggioCount : library.scaleCount;
      request.kind = options.arpeggio ? ItemKind::kArpeggio : ItemKind::kScale;
      // The request is reused and only its item changes, so every board has the same key, tuning,
      // window and style.
      for (int slot = 1; slot <= count; ++slot) {
        request.item = items[slot];
        boards.push_back(BuildFretboard(request));
      }
    } else {
      const ChosenItem item = ChooseItem(library, name, options.arpeggio);
      request.item = *item.record;
      request.kind = item.kind;
      boards.push_back(BuildFretboard(request));
    }
    // Only --all on an empty list gets here without boards, since a named item adds one. PNG has
    // no picture to give then, so it is an error.
    if (boards.empty() && format == Format::kPng)
      throw FileError{"no diagram to draw as PNG: the list is empty"};
    // SVG, PDF and HTML are rendered even without boards; for text, ansi and JSON the output is
    // simply empty.
    if (!boards.empty() || format == Format::kSvg || paged) text = Render(boards, format, paper);
  }

  if (!options.output) {
    out << text << std::flush;
    return 0;
  }
  // The library is only ever read: an output file may not be one of its files.
  for (const char* libraryFile : kLibraryFileNames) {
    std::error_code ignored;
    // Compares the files themselves, not their spelling, so a link or another path to a library
    // file is caught too. If the output file does not exist yet, the comparison reports an error
    // and yields false, which lets the write go on. It must come before the stream is opened,
    // because trunc empties the file at once.
    if (std::filesystem::equivalent(*options.output, std::filesystem::path(directory) / libraryFile, ignored))
      throw UsageError{"-o " + *options.output + " is the library file " + libraryFile +
                       ", which is never written"};
  }
  // Binary mode keeps the bytes of PNG and PDF unchanged.
  std::ofstream file(*options.output, std::ios::binary | std::ios::trunc);
  // The flush pushes the text out now, so that a failed write, on a full disk for instance, shows
  // in the test below and not only when the stream is destroyed.
  if (file) file << text << std::flush;
  if (!file) throw FileError{"cannot write " + *options.output + ": " + std::strerror(errno)};
  return 0;
}

}  // namespace

// Declares the options, parses the arguments and runs the request. Help and version go to out with
// status 0, while faults go to err as one message after the program's name.
int RunPrint(int argc, const char* const* argv, const PrintEnvironment& environment, std::ostream& out,
             std::ostream& err) {
  CLI::App app{"Prints the fretboard diagram of a scale or an arpeggio of the Fretolux library.", kProgram};
  app.footer(kFooter);
  // FRETOLUX_VERSION is joined to the literal before it, so it must be defined as a string
  // literal.
  app.set_version_flag("--version", std::string(kProgram) + " " FRETOLUX_VERSION,
                       "Print the version and exit");
  Options options;
  app.add_option("NAME", options.name,
                 "The scale or arpeggio: its name or a prefix only it has, either case");
  // default_str sets only what the help shows. The value used comes from Options, so the two must
  // be changed together, here and for the options below.
  app.add_option("-k,--key", options.key, "The root: C C# Db D D# Eb E F F# Gb G G# Ab A A# Bb B E# Fb B# Cb")
      ->type_name("NOTE")
      ->default_str("C");
  app.add_flag("-a,--arpeggio", options.arpeggio, "NAME is an arpeggio (else scales first, then arpeggios)");
  app.add_option("-t,--tuning", options.tuning, "A tuning of the library, or six notes top row first")
      ->type_name("NAME|NOTES");
  app.add_option("--frets", options.frets, "The fret window, 0 <= A < B <= 24")
      ->type_name("A-B")
      ->default_str("0-12");
  app.add_option("-l,--labels", options.labels, "What the markers show: names, intervals or dots")
      ->type_name("STYLE")
      ->default_str("names");
  app.add_flag("--left-handed", options.leftHanded, "The neck mirrored, nut on the right");
  app.add_option("--spelling", options.spelling, "key (spelled for the key), sharps or flats")
      ->type_name("RULE")
      ->default_str("key");
  app.add_option("-f,--format", options.format,
                 "text, ansi, svg, json, png, pdf or html (ansi on a terminal, else text)")
      ->type_name("FORMAT");
  // The help shows a4, yet options.paper stays empty unless the option is given; Run needs that to
  // refuse --paper with other formats.
  app.add_option("--paper", options.paper, "The paper of -f pdf and -f html: a4 or letter")
      ->type_name("SIZE")
      ->default_str("a4");
  app.add_option("-o,--output", options.output, "Write to FILE instead of standard output")
      ->type_name("FILE");
  app.add_flag("--all", options.all, "Every scale (with -a every arpeggio), in library order");
  app.add_option("--list", options.list, "The names of scales, arpeggios or tunings, one a line")
      ->type_name("LIST");
  app.add_option("-L,--library", options.library, "Read the library in DIR")->type_name("DIR");
  app.add_flag("-u,--user", options.user, "Read the per-user library");
  // The inner try turns a parse error into a UsageError, so that the outer one reports it just
  // like the faults Run finds. Help and version are exceptions derived from ParseError in CLI11,
  // so their handlers must stand before the general one, or asking for help would count as a
  // fault.
  try {
    try {
      app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
      out << app.help();
      return 0;
    } catch (const CLI::CallForVersion& e) {
      out << e.what() << "\n";
      return 0;
    } catch (const CLI::ParseError& e) {
      throw UsageError{LowerFirstLetter(e.what()) + " (see fretolux-print --help)"};
    }
    return Run(options, environment, out, err);
  } catch (const UsageError& e) {
    err << kProgram << ": " << e.message << "\n";
    return PRINT_USAGE_STATUS;
  } catch (const FileError& e) {
    err << kProgram << ": " << e.message << "\n";
    return PRINT_FILE_STATUS;
  }
}
