// The command line: every bad value is one line and status 2, before any
// screen; and the quiz answered by keys, headless.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "commands/practice/screen/practice_request.h"
#include "commands/practice/screen/quiz_screen.h"
#include "screen/console/program_exit.h"
#include "tests/support/test_support.h"

namespace {

// Builds the argument list a shell would hand over: the program's own name goes in first, so a row
// holds just what the user types after it. The vector is taken by value, so the insertion leaves
// the caller's row as it was.
PracticeCommandLine Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "fretolux-practice");
  return ParsePracticeCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// A command line that must be refused while it is parsed, and the reason expected. The message
// leaves out the program name, which the test puts in front.
struct BadLine {
  std::vector<const char*> arguments;
  const char* message;
};

// These rows fail in the parser itself, before PreparePractice is reached. Several depend on two
// values together: -s 4 is in the general list of subdivisions but 6/8 refuses it, and "SNN" has
// three letters where 4/4 wants four.
TEST(PracticeCommandLine, BadInputIsOneLineAndStatusTwo) {
  const std::vector<BadLine> rows{
      {{"metronome", "--bpm", "0"}, "bad --bpm 0: give a tempo from 20 to 300 bpm"},
      {{"metronome", "--bpm", "301"}, "bad --bpm 301: give a tempo from 20 to 300 bpm"},
      {{"metronome", "--meter", "5/8"}, "unknown meter \"5/8\": use one of 2/4 3/4 4/4 5/4 6/8 7/8 9/8 12/8"},
      {{"metronome", "--meter", "6/8", "-s", "4"}, "bad --subdivision 4: 6/8 splits its beats in 3 or 6"},
      {{"metronome", "-s", "5"}, "bad --subdivision 5: use 1, 2, 3, 4 or 6"},
      {{"metronome", "--accents", "SNN"}, "bad --accents \"SNN\": 4 letters for 4/4, each S, N, W or -"},
      {{"metronome", "--target", "80", "--bpm", "90"},
       "the tempo trainer's --target (80) must be above its start (90)"},
      {{"metronome", "--every", "2"}, "the tempo trainer needs --target BPM"},
      {{"metronome", "--wav", "x.wav", "--seconds", "0"}, "bad --seconds 0: give 1 to 3600"},
      {{"--wav", "x.wav"}, "--wav renders the metronome or a drill: give one of them"},
      {{"metronome", "--bpm", "fast"}, "could not convert: --bpm = fast (see fretolux-practice --help)"},
  };
  for (const BadLine& row : rows) {
    const PracticeCommandLine line = Parse(row.arguments);
    EXPECT_FALSE(line.run) << row.message;
    EXPECT_EQ(line.status, 2) << row.message;
    // The whole string is compared, so an extra line or a trailing newline would fail as well.
    EXPECT_EQ(line.error, std::string("fretolux-practice: ") + row.message);
  }
}

// These lines parse well and are refused by PreparePractice, which has the environment and the
// library folder to check them against.
TEST(PracticeCommandLine, WhatTheLibraryOrTheFolderCannotGiveIsOneLine) {
  // A home that is a file: no folder can be made in it, whoever runs the test.
  const std::string home =
      std::filesystem::temp_directory_path() / ("practice_home_" + std::to_string(getpid()));
  // The unnamed stream closes at the end of the statement, so the file is on disk before anything
  // tries to make a folder beneath it.
  std::ofstream(home) << "a file\n";
  PracticeEnvironment environment;
  environment.home = home.c_str();
  struct Row {
    std::vector<const char*> arguments;
    const char* message;
  };
  // The rows keep library.c_str(), so this string has to stay alive and unchanged until the loop
  // below is done.
  const std::string library =
      std::filesystem::temp_directory_path() / ("practice_lib_" + std::to_string(getpid()));
  std::filesystem::create_directories(library);
  // Opening the streams for writing creates three empty files, so the folder has the library's
  // file names in it but no scale called Dorian.
  for (const char* file : {"scalefil", "arpegfil", "tuningfi"}) std::ofstream(library + "/" + file);
  // %L and %H stand for the temporary library and home, whose paths hold the process id and so
  // can't be written out in a fixed message.
  const std::vector<Row> rows{
      {{"drill", "Dorian", "-L", library.c_str()},
       "no scale or arpeggio named \"Dorian\" in %L (fretolux-print --list scales names them)"},
      {{"drill", "Dorian", "-k", "H"},
       "bad key \"H\": use one of C C# Db D D# Eb E F F# Gb G G# Ab A A# Bb B E# Fb B# Cb"},
      {{"drill", "--every", "X"},
       "bad note \"X\": use one of C C# Db D D# Eb E F F# Gb G G# Ab A A# Bb B E# Fb B# Cb"},
      {{"drill", "Dorian", "--sequence", "zigzag"},
       "unknown --sequence \"zigzag\": use up, down, updown, thirds, groups3 or groups4"},
      {{"drill", "Dorian", "--per-click", "chord"}, "unknown --per-click \"chord\": use note or string"},
      {{"drill", "Dorian", "--sequence", "thirds", "--per-click", "string"},
       "--per-click string goes with --sequence up, down or updown, not thirds"},
      {{"drill"}, "the drill needs an ITEM (a library scale or arpeggio) or --every NOTE"},
      {{"quiz", "--strings", "7"}, "bad --strings \"7\": give strings 1 (the highest) to 6 as 1-3 or 1,2,6"},
      {{"quiz", "--frets", "9-3"}, "bad --frets \"9-3\": give A-B with 0 <= A <= B <= 24"},
      {{"quiz", "--all"}, "--all goes with --find"},
      {{"quiz", "--instrument", "tuba"},
       "unknown --instrument \"tuba\": use guitar, bass, bass5, ukulele, guitar7, guitar8, mandolin or "
       "banjo"},
      {{"quiz"}, "cannot make the progress folder %H/.local: Not a directory"},
  };
  for (const Row& row : rows) {
    PracticeCommandLine line = Parse(row.arguments);
    // A row that the parser refused would never reach the step under test, so it stops the test
    // here instead of failing on the message below.
    ASSERT_TRUE(line.run) << line.error;
    std::string problem;
    std::vector<std::string> notes;
    EXPECT_FALSE(PreparePractice(line.request, environment, problem, notes));
    std::string expected = std::string("fretolux-practice: ") + row.message;
    // Two is the length of the placeholder. Just the first one is replaced, which is enough since
    // no message holds it twice.
    if (const auto at = expected.find("%L"); at != std::string::npos) expected.replace(at, 2, library);
    if (const auto at = expected.find("%H"); at != std::string::npos) expected.replace(at, 2, home);
    EXPECT_EQ(problem, expected);
  }
  std::filesystem::remove_all(library);
  std::filesystem::remove(home);
}

// A headless screen with no audio output, its millisecond clock scaled up to microseconds. The
// screen comes before io because members are built in the order declared and io uses the device.
// The lambda holds this object's address, so a run must stay where it was made.
struct QuizRun {
  HeadlessScreen screen;
  PracticeIo io{screen.device, nullptr, [this] { return screen.device.NowMs() * 1000; }};
};

// One string and one fret leave a single place to ask, so both questions have the same answer and
// the test knows it beforehand.
TEST(QuizScreen, ANameTypedIsCheckedRecordedAndShown) {
  QuizRun run;
  const auto folder = std::filesystem::temp_directory_path() / ("practice_quiz_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "practice.jsonl").string();
  QuizOptions options;
  options.strings = "6";
  options.frets = "5";
  options.seed = 1;
  options.questions = 2;
  const PreparedQuiz quiz = PrepareQuiz(options);
  // The low E's fifth fret is A: right with "a", then wrong with "Db".
  run.screen.device.AddKeys("a\r");
  // The scripted pause is what sets the second answer's time: the first is typed at once and
  // recorded as 0 ms, the second as 700.
  run.screen.device.AddPause(700);
  run.screen.device.AddKeys("Db\r");
  try {
    RunQuizScreen(quiz, file, run.io);
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(ShownRow(3, 1, 40), "  Questions 2    Right 1 of 2" + Blanks(11));
  // The cell left of the double bar is the open string, so the question mark sits in the fifth
  // cell to its right, the fifth fret.
  EXPECT_EQ(ShownRow(10, 1, 30), " E   ───║───│───│───│───│─?─│─");
  EXPECT_NE(ShownRow(19).find("Not quite: it was A, not Db."), std::string::npos) << ShownRow(19);
  std::ifstream in(file);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  // The folder goes before the checks on the text, which has already been read into memory.
  std::filesystem::remove_all(folder);
  EXPECT_NE(text.find("\"item\":\"6/5\",\"expected\":\"A\",\"given\":\"A\",\"right\":true,\"ms\":0}"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\"expected\":\"A\",\"given\":\"Db\",\"right\":false,\"ms\":700}"), std::string::npos)
      << text;
}

TEST(QuizScreen, AnInstrumentGivesItsStrings) {
  QuizOptions options;
  options.instrument = "bass";
  options.strings = "4";  // the lowest of four: E
  options.frets = "3";
  const PreparedQuiz quiz = PrepareQuiz(options);
  EXPECT_EQ(quiz.strings.count, 4);
  ASSERT_EQ(quiz.places.size(), 1u);
  // Pitch classes count semitones up from C: E is 4, and three frets more make 7.
  EXPECT_EQ(quiz.places[0].pitchClass, 7);  // G
  // The banjo's fifth string, the short one, starts at the fifth fret.
  options.instrument = "banjo";
  options.strings = "5";
  options.frets = "0-7";
  const PreparedQuiz banjo = PrepareQuiz(options);
  // Frets 0 to 4 don't exist on the short string, so of the eight asked for only 5, 6 and 7
  // remain.
  ASSERT_EQ(banjo.places.size(), 3u);
  EXPECT_EQ(banjo.places[0].fret, 5);
  EXPECT_EQ(banjo.places[0].pitchClass, 7);  // its own open g, at its nut
}

// The quiz is run twice: once without keys to read what it asks, then afresh with the keys that
// answer it. This works only if the same prepared quiz opens with the same question both times.
TEST(QuizScreen, FindAllWantsEveryPlaceAndATimeLimitEndsAQuestion) {
  QuizRun run;
  QuizOptions options;
  options.find = true;
  options.all = true;
  options.strings = "1,6";
  options.frets = "0-3";
  options.seconds = 5;
  options.questions = 2;
  options.seed = 4;
  const PreparedQuiz quiz = PrepareQuiz(options);
  // Whatever note is asked, strings 1 and 6 (both E) hold it at the same
  // fret: mark the asked note on both strings by reading the question.
  try {
    RunQuizScreen(quiz, "", run.io);  // no keys: the screen of the first question
  } catch (const ScriptEnded&) {
  }
  const std::string question = ShownRow(17);
  // "Find every " is 11 characters long, and the name runs from there to the colon. If the phrase
  // starts at column 2 and the colon is at 15, the name is 15 - 2 - 11 = 2 characters from column
  // 13, such as F#.
  const std::string name = question.substr(question.find("Find every ") + 11,
                                           question.find(':') - question.find("Find every ") - 11);
  // The notes that frets 0 to 3 of an E string can give, with both spellings of the second fret
  // because the question may use either.
  const std::map<std::string, int> frets{{"E", 0}, {"F", 1}, {"F#", 2}, {"Gb", 2}, {"G", 3}};
  ASSERT_TRUE(frets.contains(name)) << question;
  std::string keys;
  for (int i = 0; i < frets.at(name); ++i) keys += Right(1);
  // The cursor starts on the open first string. For G the keys are three steps right, a space to
  // mark, five strings down to the sixth at the same fret, a space, and Enter to answer.
  keys += " " + Down(5) + " \r";
  QuizRun again;
  again.screen.device.AddKeys(keys);
  // Six seconds outlast the five-second limit. The question that ran out still counts as asked,
  // hence one right of two.
  again.screen.device.AddPause(6000);  // the second question runs out of time
  try {
    RunQuizScreen(quiz, "", again.io);
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(ShownRow(3, 1, 30), "  Questions 2    Right 1 of 2 ");
  EXPECT_NE(ShownRow(19).find("Time is up: it was"), std::string::npos) << ShownRow(19);
}

}  // namespace

namespace {

TEST(PracticeConfigFile, EachModesSectionSetsItsOptionsAndTheCommandLineWins) {
  const std::string file =
      std::filesystem::temp_directory_path() / ("practice_conf_" + std::to_string(getpid()) + ".conf");
  std::ofstream(file) << "# the player's own settings\n[metronome]\nbpm = 77\nmeter = \"6/8\"\n\n"
                         "[quiz]\nfrets = \"5-7\"\n";
  // Passes the file as the third argument and captures it by reference; the file is read anew at
  // each call, so rewriting it between calls changes what the next one sees.
  const auto parse = [&file](std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "fretolux-practice");
    return ParsePracticeCommandLine(static_cast<int>(arguments.size()), arguments.data(), file);
  };
  PracticeCommandLine line = parse({"metronome"});
  ASSERT_TRUE(line.run) << line.error;
  EXPECT_EQ(line.request.metronome.bpm, 77);
  EXPECT_EQ(Meters()[static_cast<std::size_t>(line.request.metronome.meter)].name, "6/8");
  // The file sets no subdivision, so the value has to follow from the meter it chose.
  EXPECT_EQ(line.request.metronome.subdivision, 3);  // 6/8's own
  line = parse({"metronome", "--bpm", "120"});
  EXPECT_EQ(line.request.metronome.bpm, 120);
  // A section sets its mode's options without starting the mode.
  line = parse({"quiz"});
  ASSERT_TRUE(line.run) << line.error;
  EXPECT_EQ(line.request.mode, PracticeMode::kQuiz);
  EXPECT_EQ(line.request.quizOptions.frets, "5-7");
  // A line the file cannot mean, and a value out of range, are bad input.
  std::ofstream(file) << "[metronome]\ntempo = 90\n";
  line = parse({"metronome"});
  EXPECT_EQ(line.status, 2);
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // error begins with the program's name. The rest of the wording is left open.
  EXPECT_EQ(line.error.rfind("fretolux-practice: ", 0), 0u);
  std::ofstream(file) << "[metronome]\nbpm = 500\n";
  // A value from the file meets the same range check as one typed, and is reported under the
  // option's name.
  EXPECT_EQ(parse({"metronome"}).error, "fretolux-practice: bad --bpm 500: give a tempo from 20 to 300 bpm");
  std::filesystem::remove(file);
  // No file where the default one would be: nothing read, nothing said.
  EXPECT_TRUE(
      ParsePracticeCommandLine(1, std::vector<const char*>{"fretolux-practice"}.data(), "/nonexistent/p.conf")
          .run);
  // The first argument is the configuration folder. When it is null, .config under the home takes
  // its place; when given, the home isn't used.
  EXPECT_EQ(DefaultPracticeConfigFile(nullptr, "/home/p"), "/home/p/.config/fretolux/practice.conf");
  EXPECT_EQ(DefaultPracticeConfigFile("/c", "/home/p"), "/c/fretolux/practice.conf");
}

}  // namespace
