// Measures the real program on a terminal the benchmark owns: the bytes each
// key costs against the fewest that could show the same change, how long a
// key takes against a program that only echoes, start-up against a minimal
// ncurses program, the timing of the tones in the captured audio, the peak
// memory of a long session, with the program run in process on random keys
// whether the last tenth of a very long session takes longer than the first,
// how many diagrams fretolux-print draws a second, how fast the positions
// engine is, and how many sets of notes fretolux-identify names a second.
// Each target of the program is a ratio within one run, so a slow or busy
// machine does not decide; the companion commands' are floors far below what
// any machine reaches. Only a missed target fails the run.
//
//   fretolux_bench [--program P] [--reference P] [--echo P] [--tone-segments P] [--print-program P]
//                  [--identify-program P] [--chords-program P] [--results FILE] [--keys-per-kind N]
//                  [--program-options "OPTIONS"]
//
// --program-options starts the program with those options (words split on
// blanks); the session then swaps the names in C# rather than B, and also
// steps positions with r and E.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/main_program.h"
#include "bench/bench_library.h"
#include "bench/chords_rate.h"
#include "bench/identify_rate.h"
#include "bench/metronome_cost.h"
#include "bench/positions_rate.h"
#include "bench/print_rate.h"
#include "bench/pty_process.h"
#include "bench/rate_timing.h"
#include "bench/screen_cost.h"
#include "bench/tone_timing.h"
#include "bench/vt_screen.h"
#include "tests/support/random_keys.h"

#ifndef FRETOLUX_PROGRAM
#define FRETOLUX_PROGRAM "fretolux"
#endif
#ifndef FRETOLUX_REFERENCE
#define FRETOLUX_REFERENCE "curses_reference"
#endif
#ifndef FRETOLUX_ECHO
#define FRETOLUX_ECHO "pty_echo"
#endif
#ifndef FRETOLUX_PRINT_PROGRAM
#define FRETOLUX_PRINT_PROGRAM "fretolux-print"
#endif
#ifndef FRETOLUX_IDENTIFY_PROGRAM
#define FRETOLUX_IDENTIFY_PROGRAM "fretolux-identify"
#endif
#ifndef FRETOLUX_CHORDS_PROGRAM
#define FRETOLUX_CHORDS_PROGRAM "fretolux-chords"
#endif
#ifndef FRETOLUX_TONE_SEGMENTS
#define FRETOLUX_TONE_SEGMENTS "tone_segments"
#endif

namespace bench {
namespace {

constexpr double kBytesTarget = 1.5;      // bytes sent / minimal bytes
constexpr double kLatencyTarget = 3.0;    // median key latency / median echo round trip
constexpr double kStartupTarget = 1.5;    // start-up / minimal ncurses program
constexpr double kToneLengthMs = 2.0;     // largest error of a tone's length
constexpr double kToneGapMs = 1.0;        // gaps between tones stay below this
constexpr long kMemoryTargetKiB = 8192;   // peak resident memory stays below this
constexpr double kSlowdownTarget = 3.0;   // last tenth of a long session / first tenth
constexpr double kSlowdownSlackS = 0.01;  // below this a tenth is too short to compare
constexpr long kInProcessKeys = 2000000;  // ten times the soak test's, so a tenth runs long enough to time
constexpr unsigned kInProcessSeed = 20240611;
constexpr int kSessionKeys = 10000;
constexpr int kStartupRuns = 21;
// fretolux-print: a diagram is a fraction of a millisecond, so even a slow
// machine keeps far above these.
constexpr double kPrintTextTarget = 2000;  // diagrams per second, in the process
constexpr double kPrintSvgTarget = 1000;
constexpr double kPositionsTarget = 1;  // an item's positions against one text diagram
// fretolux-identify: naming a chord and trying every item in twelve keys is
// tens of microseconds.
constexpr double kIdentifyTarget = 1000;       // sets of notes per second, in the process
constexpr double kMetronomeCpuTarget = 1.0;    // percent of one core while the metronome runs
constexpr double kMetronomeOnsetTarget = 1.0;  // ms from an onset's ideal place, at most
// fretolux-print drawing one text diagram starts about as fast as
// fretolux-identify naming one shape: PNG and PDF's libraries are loaded
// only for them, so every other run pays nothing for them.
constexpr double kCompanionStartTarget = 1.3;  // print's time a run against identify's
// fretolux-chords: a chord's search over a six-string neck is about a
// millisecond; its first answer, start-up and library read included, is
// what a user waits for.
constexpr double kChordsTarget = 100;        // arpeggios in a key searched per second
constexpr double kChordsFirstAnswerMs = 50;  // fretolux-chords C, the first run

struct Options {
  std::string program = FRETOLUX_PROGRAM;
  std::string reference = FRETOLUX_REFERENCE;
  std::string echo = FRETOLUX_ECHO;
  std::string toneSegments = FRETOLUX_TONE_SEGMENTS;
  std::string practiceProgram = FRETOLUX_PRACTICE_PROGRAM;
  std::string printProgram = FRETOLUX_PRINT_PROGRAM;
  std::string identifyProgram = FRETOLUX_IDENTIFY_PROGRAM;
  std::string chordsProgram = FRETOLUX_CHORDS_PROGRAM;
  std::string results = "bench-results.txt";
  int keysPerKind = 1000;
  std::vector<std::string> programOptions;
};

std::vector<std::string> ProgramCommand(const Options& o) {
  std::vector<std::string> argv = {o.program};
  argv.insert(argv.end(), o.programOptions.begin(), o.programOptions.end());
  return argv;
}

// One kind of key: its latencies, the bytes it cost and the fewest it could.
struct KindStats {
  std::vector<double> latencyUs;
  long bytes = 0;
  long minimal = 0;
  long keys = 0;
};

void Check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error("unexpected screen: " + what);
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size())));
  return values[std::min(values.size() - 1, rank == 0 ? 0 : rank - 1)];
}

double Median(const std::vector<double>& values) { return Percentile(values, 0.5); }

double Micros(Nanos ns) { return static_cast<double>(ns) / 1000.0; }

// The environment the program sees: a UTF-8 locale, an xterm with 256
// colours, and a home whose .asoundrc sends sound to a file.
std::vector<std::string> Environment(const std::string& home) {
  return {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8", "HOME=" + home, "PATH=/usr/bin:/bin"};
}

// A program on the benchmark's terminal, with the terminal's screen as the
// bytes have drawn it.
class Terminal {
 public:
  Terminal(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& dir)
      : process_(argv, env, dir) {
    // The screen follows the output as it comes, so that it can answer as a
    // terminal does (where the cursor is) while the program waits for that.
    process_.OnOutput([this](std::string_view bytes) {
      screen_.Feed(bytes);
      return screen_.TakeAnswers();
    });
  }

  Settled First() {
    Settled s = process_.AwaitFirstWait();
    Check(!s.exited, "the program ended before its first screen");
    return s;
  }

  // Every measured key is followed by the same key to the echo program, so
  // that both see the machine as it is at that moment.
  void CompareWith(Terminal& echo, KindStats& echoStats) {
    echo_ = &echo;
    echoStats_ = &echoStats;
  }

  // Presses a key and, when stats is given, adds what it cost.
  Settled Press(std::string_view key, KindStats* stats = nullptr) {
    const Grid before = screen_.Cells();
    const Pen pen = screen_.CurrentPen();
    Settled s = process_.Send(key);
    Check(!s.exited, "the program ended after a key");
    ++keys_;
    if (stats != nullptr) {
      stats->latencyUs.push_back(Micros(s.lastByte - s.sent));
      stats->bytes += static_cast<long>(s.output.size());
      stats->minimal += MinimalChange(before, screen_.Cells(), pen).bytes;
      ++stats->keys;
      if (echo_ != nullptr) echo_->Press(key, echoStats_);
    }
    return s;
  }

  // Cursor keys as xterm sends them in the cursor-key mode the program set.
  std::string Cursor(char final) const {
    return std::string(screen_.ApplicationCursorKeys() ? "\x1bO" : "\x1b[") + final;
  }
  std::string Down() const { return Cursor('B'); }
  std::string Right() const { return Cursor('C'); }

  const VtScreen& Screen() const { return screen_; }
  PtyProcess& Process() { return process_; }
  int Keys() const { return keys_; }

 private:
  PtyProcess process_;
  VtScreen screen_;
  int keys_ = 0;
  Terminal* echo_ = nullptr;
  KindStats* echoStats_ = nullptr;
};

struct Results {
  std::map<std::string, KindStats> kinds;
  KindStats echo;
  KindStats firstFrame;
  std::vector<double> startupUs, referenceUs;
  long peakKiB = -1;
  int sessionKeys = 0;
  ToneReport tones;
  std::map<std::string, int> unknownSequences;
  int inProcessRuns = 0;
  double firstTenthS = 0, lastTenthS = 0;
  PrintRate print;
  PositionsRate positions;
  IdentifyRate identify;
  ChordsRate chords;
  MetronomeCost metronome;
  AlternatedRuns companionStart;  // fretolux-print, then fretolux-identify
};

// The kinds in the order of the table.
const char* const kDownPlain = "Down in the scale list";
const char* const kDownScroll = "Down, list scrolling";
const char* const kRight = "Right in the key selector";
const char* const kSwap = "c (partial redraw)";
const char* const kOpenList = "s (scale list opens)";
const char* const kEnter = "Enter (full redraw)";
const char* const kKinds[] = {kDownPlain, kDownScroll, kRight, kSwap, kOpenList, kEnter};

void CheckMainScreen(const VtScreen& screen, const std::string& when) {
  Check(screen.RowText(17, 55, 65) == "Help is On ", when + ": no help indicator on row 18");
  Check(screen.RowText(20).find("s   Set current scale") != std::string::npos, when + ": no menu on row 21");
  Check(screen.RowText(0, 56, 78).find("Item") == std::string::npos, when + ": the list box is still shown");
}

void CheckListPointer(const VtScreen& screen, int index) {
  const int row = std::min(index, 15);  // rows 2..16, 0-based 1..15
  Check(screen.RowText(row, 56, 56) == "►", "pointer of entry " + std::to_string(index) + " not on row " +
                                                std::to_string(row + 1) + ": '" + screen.RowText(row) + "'");
}

// s, Down through the whole list, Enter: Down before entry 15 moves the
// pointer, from there on it scrolls the names.
void BrowseScales(Terminal& t, Results& r, int cycles) {
  for (int cycle = 0; cycle < cycles; ++cycle) {
    t.Press("s", &r.kinds[kOpenList]);
    CheckListPointer(t.Screen(), 1);
    for (int index = 1; index < kBenchScaleCount; ++index) {
      t.Press(t.Down(), &r.kinds[index < 15 ? kDownPlain : kDownScroll]);
      if (index % 7 == 0 || index + 1 == kBenchScaleCount) CheckListPointer(t.Screen(), index + 1);
    }
    t.Press("\r", &r.kinds[kEnter]);
    CheckMainScreen(t.Screen(), "after browsing");
  }
}

// k, Right to the last key, Enter: B becomes the key.
void WalkKeys(Terminal& t, Results& r, int cycles) {
  for (int cycle = 0; cycle < cycles; ++cycle) {
    t.Press("k");
    for (int key = 1; key < 12; ++key) {
      t.Press(t.Right(), &r.kinds[kRight]);
      Check(t.Screen().RowText(4, 3 * key + 1, 3 * key + 1) == "↑", "key pointer after Right");
    }
    t.Press("\r");
    CheckMainScreen(t.Screen(), "after the key selector");
  }
}

// In B with note names as markers, c changes the notes line and every
// accidental on the fretboard.
void SwapNames(Terminal& t, Results& r, int presses) {
  for (int i = 0; i < presses; ++i) {
    t.Press("c", &r.kinds[kSwap]);
    const bool flats = i % 2 == 0;
    Check(t.Screen().RowText(19).find(flats ? "Db" : "C#") != std::string::npos,
          "notes line after c: '" + t.Screen().RowText(19) + "'");
  }
}

void OpenAndChoose(Terminal& t, Results& r, int cycles) {
  for (int i = 0; i < cycles; ++i) {
    t.Press("s", &r.kinds[kOpenList]);
    CheckListPointer(t.Screen(), 1);
    t.Press("\r", &r.kinds[kEnter]);
    CheckMainScreen(t.Screen(), "after s and Enter");
  }
}

// The rest of a long session: every kind of dialogue and redraw, round and
// round, so that memory has its chance to grow.
void MixedKeys(Terminal& t, int until, bool withOptions) {
  const std::string f1 = "\x1bOP";
  std::vector<std::vector<std::string>> rounds = {{"t", t.Down(), "\r"},
                                                  {"a", t.Down(), "\r"},
                                                  {"f", t.Right(), t.Right(), "\r"},
                                                  {f1, f1},
                                                  {"i"},
                                                  {"I"},
                                                  {"c"},
                                                  {"x"},
                                                  {"s", t.Down(), t.Down(), "\r"},
                                                  {"k", t.Right(), "\r"},
                                                  {"d", "n"},
                                                  {"f", "\r"}};
  if (withOptions) rounds.push_back({"r", "r", "E", "d"});
  for (std::size_t i = 0; t.Keys() < until; ++i)
    for (const std::string& key : rounds[i % rounds.size()]) t.Press(key);
  CheckMainScreen(t.Screen(), "after the long session");
}

void RunSession(const Options& o, const std::string& dir, const std::string& home, const std::string& audio,
                Results& r) {
  Terminal echo({o.echo}, Environment(home), dir);
  echo.First();
  Terminal t(ProgramCommand(o), Environment(home), dir);
  const VtScreen blank;
  Settled first = t.First();
  r.firstFrame.bytes = static_cast<long>(first.output.size());
  r.firstFrame.minimal = MinimalChange(blank.Cells(), t.Screen().Cells(), blank.CurrentPen()).bytes;
  r.firstFrame.keys = 1;
  CheckMainScreen(t.Screen(), "first screen");

  // The first scale in C: seven tones of 200 ms, then the octave for 100 ms.
  t.Press("p");
  CheckMainScreen(t.Screen(), "after p");
  t.CompareWith(echo, r.echo);

  const int cycles = (o.keysPerKind + 13) / 14;  // 14 plain Downs a cycle, 15 scrolling
  BrowseScales(t, r, cycles);
  t.Press("s");  // the major scale again: browsing ended on the last scale
  t.Press("\r");
  WalkKeys(t, r, (o.keysPerKind + 10) / 11);
  if (!o.programOptions.empty()) {
    // Spelled for the key, B major reads the same with either table: C#
    // major and Db major are what c swaps.
    t.Press("k");
    t.Press(t.Right());
    t.Press("\r");
  }
  t.Press("d");
  t.Press("n");
  SwapNames(t, r, o.keysPerKind);
  OpenAndChoose(t, r, o.keysPerKind);
  MixedKeys(t, kSessionKeys, !o.programOptions.empty());
  r.sessionKeys = t.Keys();
  r.peakKiB = t.Process().PeakResidentKiB();
  r.unknownSequences = t.Screen().Unknown();
  t.Process().Send("q");
  Check(t.Process().AwaitExit(10, nullptr) == 0, "exit status after q");
  echo.Process().Send("q");
  echo.Process().AwaitExit(5, nullptr);
  r.tones = AnalyseTones(o.toneSegments, audio);
}

// Start-up of both programs in turns, so that both see the same machine.
void MeasureStartup(const Options& o, const std::string& dir, const std::string& home, Results& r) {
  for (int run = 0; run < kStartupRuns; ++run) {
    {
      Terminal t({o.reference}, Environment(home), dir);
      const Settled s = t.First();
      r.referenceUs.push_back(Micros(s.lastByte - s.sent));
      t.Process().Send("q");
      t.Process().AwaitExit(5, nullptr);
    }
    {
      Terminal t(ProgramCommand(o), Environment(home), dir);
      const Settled s = t.First();
      CheckMainScreen(t.Screen(), "first screen");
      r.startupUs.push_back(Micros(s.lastByte - s.sent));
      t.Process().Send("q");
      t.Process().AwaitExit(5, nullptr);
    }
  }
}

// The program in process on the random keys of the soak test, in a directory
// of its own (x saves there, and each q starts a run on what was saved): the
// thread time of the last tenth of the keys against the first.
void MeasureSlowdown(const std::string& dir, Results& r) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::create_directories(dir);
  WriteBenchLibrary(dir);
  std::filesystem::current_path(dir);
  RandomKeys keys(kInProcessSeed, kInProcessKeys);
  const double start = RandomKeys::ThreadSeconds();
  int status = 0;
  do {
    auto state = std::make_unique<AppState>();
    status = RunFretolux(*state, keys);
    ++r.inProcessRuns;
  } while (status == 0);
  std::filesystem::current_path(previous);
  Check(status == SCRIPT_ENDED_STATUS, "the in-process session ended with status " + std::to_string(status));
  Check(keys.checkpoints.size() == 10, "the in-process session noted no ten checkpoints");
  r.firstTenthS = keys.checkpoints[0].threadSeconds - start;
  r.lastTenthS = keys.checkpoints[9].threadSeconds - keys.checkpoints[8].threadSeconds;
}

std::string CpuModel() {
  std::ifstream in("/proc/cpuinfo");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  return "unknown CPU";
}

std::string Today() {
  const std::time_t now = std::time(nullptr);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
  return text;
}

std::string Verdict(bool ok) { return ok ? "ok" : "MISSED"; }

__attribute__((format(printf, 2, 3))) void Append(std::string& text, const char* format, ...) {
  char line[256];
  va_list values;
  va_start(values, format);
  std::vsnprintf(line, sizeof line, format, values);
  va_end(values);
  text += line;
}

// Writes the table; returns whether every target holds.
bool Report(const Options& o, const Results& r, std::string& text) {
  bool all = true;
  Append(text, "Fretolux benchmark, %s, %u cores, %s\n", Today().c_str(), std::thread::hardware_concurrency(),
         CpuModel().c_str());
  std::string command;
  for (const std::string& word : ProgramCommand(o)) command += (command.empty() ? "" : " ") + word;
  Append(text, "program %s on an 80x25 pseudo-terminal, TERM=xterm-256color\n\n", command.c_str());

  Append(text, "1. Bytes to the terminal per key           bytes   minimal   ratio  target\n");
  const auto bytesRow = [&](const std::string& name, const KindStats& k) {
    const double bytes = static_cast<double>(k.bytes) / static_cast<double>(std::max<long>(k.keys, 1));
    const double minimal = static_cast<double>(k.minimal) / static_cast<double>(std::max<long>(k.keys, 1));
    const double ratio = k.minimal > 0 ? static_cast<double>(k.bytes) / static_cast<double>(k.minimal)
                                       : (k.bytes > 0 ? INFINITY : 1);
    const bool ok = ratio <= kBytesTarget;
    all = all && ok;
    Append(text, "   %-38s %7.1f  %8.1f  %6.2f  <=%.1f %s\n", name.c_str(), bytes, minimal, ratio,
           kBytesTarget, Verdict(ok).c_str());
  };
  bytesRow("first frame", r.firstFrame);
  for (const char* kind : kKinds) bytesRow(kind, r.kinds.at(kind));

  const double echo = Median(r.echo.latencyUs);
  Append(text, "\n2. Latency per key, microseconds     keys   median     p99  /echo  target\n");
  Append(text, "   %-32s %5zu %8.1f %7.1f\n", "echo program, key for key", r.echo.latencyUs.size(), echo,
         Percentile(r.echo.latencyUs, 0.99));
  for (const char* kind : kKinds) {
    const KindStats& k = r.kinds.at(kind);
    const double median = Median(k.latencyUs);
    const double ratio = median / echo;
    const bool ok = ratio <= kLatencyTarget && k.latencyUs.size() >= static_cast<std::size_t>(o.keysPerKind);
    all = all && ok;
    Append(text, "   %-32s %5zu %8.1f %7.1f %6.2f  <=%.1f %s\n", kind, k.latencyUs.size(), median,
           Percentile(k.latencyUs, 0.99), ratio, kLatencyTarget, Verdict(ok).c_str());
  }

  const double startup = Median(r.startupUs), reference = Median(r.referenceUs);
  const bool startupOk = startup <= kStartupTarget * reference;
  all = all && startupOk;
  Append(text, "\n3. Start-up to the first frame, median of %d runs, microseconds\n", kStartupRuns);
  Append(text, "   fretolux %.0f, minimal ncurses program %.0f, ratio %.2f  <=%.1f %s\n", startup, reference,
         startup / reference, kStartupTarget, Verdict(startupOk).c_str());

  Append(text, "\n4. Tones of p (major scale in C), captured by ALSA's file plugin\n");
  bool tonesOk = r.tones.problem.empty() && r.tones.tones.size() == r.tones.expected.size();
  if (!r.tones.problem.empty()) Append(text, "   %s\n", r.tones.problem.c_str());
  Append(text, "   %-5s %8s %8s %10s %10s %8s\n", "tone", "hertz", "expected", "length ms", "expected",
         "gap ms");
  for (std::size_t i = 0; i < r.tones.tones.size(); ++i) {
    const Tone& tone = r.tones.tones[i];
    const bool known = i < r.tones.expected.size();
    const ExpectedTone want = known ? r.tones.expected[i] : ExpectedTone{0, 0};
    const double gap =
        i + 1 < r.tones.tones.size() ? r.tones.tones[i + 1].startMs - tone.startMs - tone.lengthMs : 0;
    const bool ok = known && std::fabs(tone.lengthMs - want.lengthMs) <= kToneLengthMs && gap < kToneGapMs &&
                    std::fabs(tone.hertz - want.hertz) <= 0.01 * want.hertz;
    tonesOk = tonesOk && ok;
    Append(text, "   %-5zu %8.1f %8d %10.2f %10d %8.2f %s\n", i + 1, tone.hertz, want.hertz, tone.lengthMs,
           want.lengthMs, gap, Verdict(ok).c_str());
  }
  all = all && tonesOk;
  Append(text, "   every tone within %.0f ms of its length, gaps under %.0f ms: %s\n", kToneLengthMs,
         kToneGapMs, Verdict(tonesOk).c_str());

  const bool memoryOk = r.peakKiB > 0 && r.peakKiB < kMemoryTargetKiB;
  all = all && memoryOk;
  Append(text, "\n5. Peak resident memory over a session of %d keys\n", r.sessionKeys);
  Append(text, "   VmHWM %ld KiB (%.2f MiB)  <%ld KiB %s\n", r.peakKiB,
         static_cast<double>(r.peakKiB) / 1024.0, kMemoryTargetKiB, Verdict(memoryOk).c_str());

  const bool slowdownOk = r.lastTenthS <= kSlowdownTarget * r.firstTenthS + kSlowdownSlackS;
  all = all && slowdownOk;
  Append(text, "\n6. Thread time per tenth of %ld random keys in process (%d runs), seconds\n",
         kInProcessKeys, r.inProcessRuns);
  Append(text, "   first tenth %.3f, last tenth %.3f, ratio %.2f  <=%.1f %s\n", r.firstTenthS, r.lastTenthS,
         r.firstTenthS > 0 ? r.lastTenthS / r.firstTenthS : 0.0, kSlowdownTarget,
         Verdict(slowdownOk).c_str());

  const bool printOk = r.print.textPerSecond >= kPrintTextTarget && r.print.svgPerSecond >= kPrintSvgTarget;
  all = all && printOk;
  Append(text, "\n7. fretolux-print, diagrams per second            text       svg  target\n");
  Append(text, "   built and rendered in the process        %9.0f %9.0f  >=%.0f / >=%.0f %s\n",
         r.print.textPerSecond, r.print.svgPerSecond, kPrintTextTarget, kPrintSvgTarget,
         Verdict(printOk).c_str());
  Append(text, "   the command, --all of %2d scales           %9.0f %9.0f\n", r.print.diagramsPerRun,
         r.print.commandTextPerSecond, r.print.commandSvgPerSecond);

  // All the positions of an item are found in less time than one of their
  // diagrams takes to draw (the text rate of 7.), so the engine is never
  // the slow part of drawing.
  const double itemsTarget = r.print.textPerSecond * kPositionsTarget;
  const bool positionsOk = r.positions.itemsPerSecond >= itemsTarget;
  all = all && positionsOk;
  Append(text, "\n8. Positions found per second                 positions     items  target\n");
  Append(text, "   %2d items x 12 keys x 3 systems            %9.0f %9.0f  >=%.0f %s\n",
         r.positions.itemsPerRound / 36, r.positions.positionsPerSecond, r.positions.itemsPerSecond,
         itemsTarget, Verdict(positionsOk).c_str());

  const bool identifyOk = r.identify.perSecond >= kIdentifyTarget;
  all = all && identifyOk;
  Append(text, "\n9. fretolux-identify, sets of notes per second   named  target\n");
  Append(text, "   in the process, %2d arpeggios and %2d scales %9.0f  >=%.0f %s\n", r.identify.arpeggios,
         r.identify.scales, r.identify.perSecond, kIdentifyTarget, Verdict(identifyOk).c_str());
  Append(text, "   the command, --frets x32010                %9.0f\n", r.identify.commandPerSecond);

  const MetronomeCost& m = r.metronome;
  const bool metronomeOk =
      m.problem.empty() && m.cpuPercent < kMetronomeCpuTarget && m.worstOnsetMs <= kMetronomeOnsetTarget;
  all = all && metronomeOk;
  Append(text, "\n10. fretolux-practice metronome, 137 bpm in triplets    value  target\n");
  Append(text, "   CPU of one core over %4.1f s, percent          %7.2f   <%.1f %s\n", m.seconds,
         m.cpuPercent, kMetronomeCpuTarget, Verdict(metronomeOk).c_str());
  Append(text, "   worst onset error of %3d clicks, ms            %7.3f  <=%.1f\n", m.onsets, m.worstOnsetMs,
         kMetronomeOnsetTarget);
  if (!m.problem.empty()) Append(text, "   %s\n", m.problem.c_str());

  const double printRunMs = r.companionStart.firstMs;
  const double identifyRunMs = r.companionStart.secondMs;
  const double startRatio = identifyRunMs > 0 ? printRunMs / identifyRunMs : 0;
  const bool startOk = startRatio > 0 && startRatio <= kCompanionStartTarget;
  all = all && startOk;
  Append(text, "\n11. Companion start-up, median of 301 runs each, ms  ratio  target\n");
  Append(text, "   fretolux-identify --frets x32010         %7.2f\n", identifyRunMs);
  Append(text, "   fretolux-print Major (text)              %7.2f  %6.2f  <=%.1f %s\n", printRunMs,
         startRatio, kCompanionStartTarget, Verdict(startOk).c_str());

  const bool chordsOk = r.chords.searchesPerSecond >= kChordsTarget;
  const bool firstAnswerOk = r.chords.firstAnswerMs <= kChordsFirstAnswerMs;
  all = all && chordsOk && firstAnswerOk;
  Append(text, "\n12. fretolux-chords, voicings in standard tuning  searched  target\n");
  Append(text, "   %2d arpeggios x 12 keys, per second         %9.0f  >=%.0f %s\n", r.chords.arpeggios,
         r.chords.searchesPerSecond, kChordsTarget, Verdict(chordsOk).c_str());
  Append(text, "   voicings found per second                  %9.0f\n", r.chords.voicingsPerSecond);
  Append(text, "   the command's first answer, C, ms          %9.1f  <=%.0f %s\n", r.chords.firstAnswerMs,
         kChordsFirstAnswerMs, Verdict(firstAnswerOk).c_str());
  Append(text, "   the command, C, runs per second            %9.0f\n", r.chords.commandPerSecond);

  if (!r.unknownSequences.empty()) {
    Append(text, "\nSequences the terminal model did not know (figures may be off):\n");
    for (const auto& [sequence, count] : r.unknownSequences)
      Append(text, "   %s x%d\n", sequence.c_str(), count);
  }
  Append(text, "\n%s\n", all ? "Every target holds." : "Some targets are missed.");
  return all;
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--program")
      o.program = value;
    else if (flag == "--reference")
      o.reference = value;
    else if (flag == "--echo")
      o.echo = value;
    else if (flag == "--print-program")
      o.printProgram = value;
    else if (flag == "--identify-program")
      o.identifyProgram = value;
    else if (flag == "--chords-program")
      o.chordsProgram = value;
    else if (flag == "--tone-segments")
      o.toneSegments = value;
    else if (flag == "--practice-program")
      o.practiceProgram = value;
    else if (flag == "--results")
      o.results = value;
    else if (flag == "--program-options") {
      std::istringstream words(value);
      for (std::string word; words >> word;) o.programOptions.push_back(word);
    } else if (flag == "--keys-per-kind")
      o.keysPerKind = std::max(1, std::atoi(value.c_str()));
    else
      throw std::runtime_error("unknown option " + flag);
  }
  if (argc % 2 == 0) throw std::runtime_error(std::string("option without a value: ") + argv[argc - 1]);
  o.program = std::filesystem::absolute(o.program);
  o.reference = std::filesystem::absolute(o.reference);
  o.echo = std::filesystem::absolute(o.echo);
  o.printProgram = std::filesystem::absolute(o.printProgram);
  o.identifyProgram = std::filesystem::absolute(o.identifyProgram);
  o.chordsProgram = std::filesystem::absolute(o.chordsProgram);
  o.practiceProgram = std::filesystem::absolute(o.practiceProgram);
  return o;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  using namespace bench;
  std::string scratch;
  try {
    const Options o = Parse(argc, argv);
    for (const std::string& p : {o.program, o.reference, o.echo, o.toneSegments, o.printProgram,
                                 o.identifyProgram, o.chordsProgram, o.practiceProgram})
      if (access(p.c_str(), X_OK) != 0) throw std::runtime_error("cannot run " + p);
    char pattern[] = "/tmp/fretolux-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a scratch directory");
    scratch = pattern;
    const std::string library = scratch + "/library", home = scratch + "/home",
                      audio = scratch + "/tones.raw";
    std::filesystem::create_directories(library);
    std::filesystem::create_directories(home);
    WriteBenchLibrary(library);
    WriteAudioCapture(home, audio);

    Results r;
    std::fprintf(stderr, "measuring start-up...\n");
    MeasureStartup(o, library, home, r);
    std::fprintf(stderr, "driving a session of %d keys...\n", kSessionKeys);
    RunSession(o, library, home, audio, r);
    std::fprintf(stderr, "running %ld random keys in process...\n", kInProcessKeys);
    MeasureSlowdown(scratch + "/in-process", r);
    std::fprintf(stderr, "drawing diagrams with fretolux-print...\n");
    r.print = MeasurePrintRate(o.printProgram, library);
    std::fprintf(stderr, "finding positions...\n");
    r.positions = MeasurePositionsRate(library);
    std::fprintf(stderr, "naming chords with fretolux-identify...\n");
    r.identify = MeasureIdentifyRate(o.identifyProgram, library);
    std::fprintf(stderr, "voicing chords with fretolux-chords...\n");
    // The shipped library beside the command, where there is one: its
    // every arpeggio, as the chord book voices them.
    const std::filesystem::path shipped = std::filesystem::path(o.chordsProgram).parent_path() / "library";
    r.chords = MeasureChordsRate(o.chordsProgram,
                                 std::filesystem::exists(shipped / "arpegfil") ? shipped.string() : library);
    std::fprintf(stderr, "running the metronome of fretolux-practice...\n");
    r.metronome = MeasureMetronome(o.practiceProgram, Environment(home), library, audio);
    std::fprintf(stderr, "starting fretolux-print and fretolux-identify in turn...\n");
    r.companionStart = TimeAlternately({o.printProgram, "-L", library, "Major"},
                                       {o.identifyProgram, "-L", library, "--frets", "x32010"}, 301);

    std::string text;
    const bool ok = Report(o, r, text);
    std::fputs(text.c_str(), stdout);
    std::ofstream(o.results) << text;
    std::filesystem::remove_all(scratch);
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fretolux_bench: %s\n", e.what());
    if (!scratch.empty()) std::fprintf(stderr, "(scratch files kept in %s)\n", scratch.c_str());
    return 2;
  }
}
