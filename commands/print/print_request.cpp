/*
 * Turns the typed options into a PrintRequest, throwing at the first fault it meets. Words with a
 * fixed set of values go through one lookup that also writes the error message. Colour and width
 * depend on the chosen format, the destination and the terminal as well as on their own options.
 * Checks on combinations run once the fields they compare are filled in.
 */
#include "commands/print/print_request.h"

#include <utility>
#include <vector>

#include "base/command_frame.h"
#include "base/text_words.h"
#include "music/model/positions.h"

namespace {

// Tries the accepted words in order and gives the value paired with the one that matches exactly.
// Words passed over are collected, so by the time nothing has matched the list is complete for the
// message: "use a, b or c". `accepted` must hold at least one pair, since the last word is taken
// off separately.
template <typename Value>
Value OneOf(const std::string& given, const char* option,
            const std::vector<std::pair<const char*, Value>>& accepted) {
  std::vector<std::string> words;
  for (const auto& [word, value] : accepted) {
    if (given == word) return value;
    words.emplace_back(word);
  }
  const std::string last = words.back();
  words.pop_back();
  throw UsageFailure("bad " + std::string(option) + " " + Quoted(given) + ": use " + Joined(words, ", ") +
                     " or " + last);
}

bool ToStandardOutput(const PrintOptions& options) { return !options.output || *options.output == "-"; }

const OutputFormat* ChosenFormat(const PrintOptions& options) {
  const std::string name = options.format.value_or("text");
  const OutputFormat* format = FindOutputFormat(name);
  if (format == nullptr)
    throw UsageFailure("bad --format " + Quoted(name) + ": use " + OutputFormatChoices());
  return format;
}

// --color decides where it is given; -f ansi is colour, -f text plain;
// without either, colour on a terminal unless NO_COLOR says otherwise or it
// is a dumb one (TERM=dumb: an editor's shell, a pipe to a printer), as git
// and ripgrep do.
bool ChosenColour(const PrintOptions& options, const OutputFormat& format,
                  const CommandEnvironment& environment) {
  enum class When { kAuto, kAlways, kNever };
  // Read before the format is looked at, so a bad --color is refused even where -f would have
  // settled the colour.
  const When when = OneOf<When>(options.color, "--color",
                                {{"auto", When::kAuto}, {"always", When::kAlways}, {"never", When::kNever}});
  if (when != When::kAuto) return when == When::kAlways;
  if (format.name == "ansi") return true;
  if (options.format) return false;
  return environment.outputIsTerminal && ToStandardOutput(options) && !environment.noColor &&
         !environment.dumbTerminal;
}

std::size_t ChosenWidth(const PrintOptions& options, const CommandEnvironment& environment) {
  constexpr std::size_t kOffTerminal = 80;
  if (options.width) {
    const std::string& text = *options.width;
    // Accepts 0 to 9999 without leading zeros: "0" and "120" pass, "080" and "-5" do not. With at
    // most four digits, std::stoul can neither fail nor overflow.
    const bool digits = !text.empty() && text.size() <= 4 &&
                        text.find_first_not_of("0123456789") == std::string::npos &&
                        (text.size() == 1 || text[0] != '0');
    if (!digits)
      throw UsageFailure("bad --width " + Quoted(text) + ": use a number of columns, 0 for no limit");
    return static_cast<std::size_t>(std::stoul(text));
  }
  // The terminal's width counts only when the text really goes there. A reported width of 0 falls
  // back to the fixed one.
  if (environment.outputIsTerminal && ToStandardOutput(options) && environment.terminalColumns > 0)
    return environment.terminalColumns;
  return kOffTerminal;
}

void CheckTogether(const PrintRequest& request) {
  // Ruling out the pair first lets the next message name whichever of the two was given.
  if (request.all && request.list) throw UsageFailure("--all and --list do not go together");
  if ((request.all || request.list) && !request.name.empty())
    throw UsageFailure(std::string(request.all ? "--all" : "--list") + " takes no NAME, but " +
                       Quoted(request.name) + " was given");
  if (!request.all && !request.list && request.name.empty())
    throw UsageFailure("no NAME given: name a scale or an arpeggio, or use --all or --list");
}

std::optional<PositionChoices> CheckPositions(const PrintOptions& options) {
  const std::string systems = PositionSystemChoices(", ", " or ");
  if (!options.positions) {
    // These two options only refine --positions, so giving either alone is a fault instead of
    // being ignored.
    if (options.position) throw UsageFailure("--position needs --positions " + systems);
    if (options.context) throw UsageFailure("--context needs --positions " + systems);
    return std::nullopt;
  }
  const std::optional<PositionSystem> system = ParsePositionSystem(*options.positions);
  if (!system) throw UsageFailure("bad --positions " + Quoted(*options.positions) + ": use " + systems);
  // 0 stands for every position inside PositionChoices, so a typed 0 must be refused here or it
  // would draw them all.
  if (options.position && *options.position < 1)
    throw UsageFailure("bad --position " + std::to_string(*options.position) + ": positions count from 1");
  return PositionChoices{*system, options.position.value_or(0), options.context};
}

}  // namespace

FretWindow ParseFretWindow(const std::string& text) {
  // Built once up front, because the lambda and the checks below all throw the same message.
  const CommandFailure bad = UsageFailure("bad --frets " + Quoted(text) + ": use A-B with 0 <= A < B <= " +
                                          std::to_string(HIGHEST_FRET) + ", such as 5-17");
  // Splits at the first dash. In "5-17-2" the second part is "17-2", which fails as too long, and
  // "-5" fails on its empty first part.
  const std::size_t dash = text.find('-');
  if (dash == std::string::npos) throw bad;
  const auto number = [&bad](const std::string& digits) {
    // At most two digits reach std::stoi, so it can't overflow. "05" is refused, while a single
    // "0" passes.
    if (digits.empty() || digits.size() > 2 || (digits.size() == 2 && digits[0] == '0')) throw bad;
    for (char c : digits)
      if (c < '0' || c > '9') throw bad;
    return std::stoi(digits);
  };
  const FretWindow window{number(text.substr(0, dash)), number(text.substr(dash + 1))};
  // Only the upper end needs comparing with the neck: the first fret is below it, and digits alone
  // can't give a negative number.
  if (window.first >= window.last || window.last > HIGHEST_FRET) throw bad;
  return window;
}

PrintRequest CheckPrintOptions(const PrintOptions& options, const CommandEnvironment& environment) {
  PrintRequest request;
  const std::optional<SpelledKey> key = ParseKeyName(options.key);
  if (!key) throw UsageFailure("bad key " + Quoted(options.key) + ": use one of " + KEY_NAMES_ACCEPTED);
  request.drawing.key = *key;
  request.drawing.labels = OneOf<LabelStyle>(
      options.labels, "--labels",
      {{"names", LabelStyle::kNames}, {"intervals", LabelStyle::kIntervals}, {"dots", LabelStyle::kDots}});
  request.drawing.spelling = OneOf<SpellingStyle>(
      options.spelling, "--spelling",
      {{"key", SpellingStyle::kKey}, {"sharps", SpellingStyle::kSharps}, {"flats", SpellingStyle::kFlats}});
  // The format has to be settled before the colour, paper and binary checks, which all read it.
  request.format = ChosenFormat(options);
  request.render.colour = ChosenColour(options, *request.format, environment);
  request.render.width = ChosenWidth(options, environment);
  request.render.utf8 = environment.utf8;
  if (options.paper) {
    request.render.paper =
        OneOf<Paper>(*options.paper, "--paper", {{"a4", Paper::kA4}, {"letter", Paper::kLetter}});
    if (!request.format->paged) throw UsageFailure("--paper goes with -f pdf or -f html");
  }
  // Binary bytes would garble the terminal.
  if (request.format->binary && ToStandardOutput(options) && environment.outputIsTerminal)
    throw UsageFailure("-f " + std::string(request.format->name) +
                       " writes a binary file: give -o FILE or send it to a pipe");
  request.drawing.window = ParseFretWindow(options.frets);
  request.drawing.leftHanded = options.leftHanded;
  // The words are kept both joined and apart. Typing Minor pentatonic without quotes gives the
  // name "Minor pentatonic" and the two names "Minor" and "pentatonic"; which reading applies is
  // left to the code that looks up the items.
  request.name = Trimmed(Joined(options.name, " "));
  for (const std::string& typed : options.name)
    if (!Trimmed(typed).empty()) request.names.push_back(Trimmed(typed));
  if (options.list)
    request.list = OneOf<ListKind>(*options.list, "--list",
                                   {{"scales", ListKind::kScales},
                                    {"arpeggios", ListKind::kArpeggios},
                                    {"tunings", ListKind::kTunings}});
  request.all = options.all;
  request.render.everyItem = options.all;
  request.arpeggio = options.arpeggio;
  request.positions = CheckPositions(options);
  // Reads `name`, `all` and `list` from the request, so it must follow the lines that fill them.
  CheckTogether(request);
  if (request.list && request.format->name != "text" && request.format->name != "ansi" &&
      request.format->name != "json")
    throw UsageFailure("--list writes text or json, not " + std::string(request.format->name));
  request.tuning = options.tuning;
  if (options.instrument) {
    if (options.tuning) throw UsageFailure("--instrument and --tuning do not go together");
    request.instrument = FindInstrument(*options.instrument);
    if (request.instrument == nullptr)
      throw UsageFailure("bad --instrument " + Quoted(*options.instrument) + ": use " + InstrumentChoices());
  }
  // For "-" the field stays empty, which is how WritePrintOutput knows to use the stream instead
  // of creating a file of that name.
  if (!ToStandardOutput(options)) request.output = options.output;
  request.library = options.library;
  request.user = options.user;
  request.verbose = options.verbose;
  return request;
}
