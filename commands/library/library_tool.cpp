// fretolux-library: turns the readable library text into a library file, and
// prints any library file back as text.
//
//   fretolux-library build items|tunings TEXT FILE
//   fretolux-library print items|tunings FILE
//   fretolux-library --help | --version
//
// "-" is standard input where a file is read (TEXT, print's FILE) and
// standard output where one is written (build's FILE); ./- names a file "-".
//
// "items" are scales and arpeggios (47-byte records), "tunings" 33-byte
// records. Status 0 on success, 1 on bad input, 2 on a bad command line.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "base/command_frame.h"
#include "base/command_line_words.h"
#include "library/records/record_list.h"
#include "library/text/library_text.h"

namespace {

constexpr char kProgram[] = "fretolux-library";

// A failure, as every command says it: PROG: WHAT: REASON.
CommandFailure Failure(const std::string& what, const std::string& reason) {
  return FileFailure(what + ": " + reason);
}

std::string Reason(int error, const char* otherwise) { return error != 0 ? std::strerror(error) : otherwise; }

constexpr char kStandardStream[] = "-";

// How a path is named in messages: "-" as the stream it stands for.
std::string Named(const std::string& path, const char* stream) {
  return path == kStandardStream ? stream : path;
}

bool ReadWhole(const std::string& path, std::string& contents) {
  errno = 0;
  if (path == kStandardStream) {
    contents.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return !std::cin.bad();
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Written beside the target and renamed over it, so a failed build never
// leaves a half-written library file that a later build would take as done.
bool WriteWhole(const std::string& path, const std::string& contents) {
  const std::string temporary = path + ".partial";
  errno = 0;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    out.close();
    if (!out) {
      const int error = errno;
      std::remove(temporary.c_str());
      errno = error;
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  const int error = errno;
  std::remove(temporary.c_str());
  errno = error;
  return false;
}

template <typename Record>
std::string Encode(const std::vector<Record>& records) {
  std::string contents;
  for (const Record& record : records) AppendRecord(contents, record);
  return contents;
}

// Every record of the file, beyond 99 too, so the text shows what is there;
// false when bytes follow the last whole record.
template <typename Record>
bool Decode(const std::string& contents, std::vector<Record>& records) {
  const RecordScan scan = DecodeRecords<Record>(contents, contents.size(),
                                                [&](const Record& record) { records.push_back(record); });
  return scan.trailingBytes == 0;
}

int Build(bool items, const std::string& textPath, const std::string& filePath, std::ostream& out,
          std::ostream& err) {
  std::string text;
  const std::string textName = Named(textPath, "standard input");
  if (!ReadWhole(textPath, text)) throw Failure(textName, Reason(errno, "cannot read"));
  std::vector<std::string> errors;
  std::string contents;
  if (items) {
    std::vector<ItemRecord> records;
    if (ParseItemText(text, textName, records, errors)) contents = Encode(records);
  } else {
    std::vector<TuningRecord> records;
    if (ParseTuningText(text, textName, records, errors)) contents = Encode(records);
  }
  for (const std::string& error : errors) err << kProgram << ": " << error << "\n";
  if (!errors.empty()) return 1;
  if (filePath == kStandardStream) {
    if (::isatty(STDOUT_FILENO) == 1)
      throw UsageFailure(
          "- writes the library file's bytes to standard output, a terminal here: give a FILE or a pipe");
    WriteOut(out, contents);
    return 0;
  }
  if (!WriteWhole(filePath, contents)) throw Failure(filePath, Reason(errno, "cannot write"));
  return 0;
}

int Print(bool items, const std::string& filePath, std::ostream& out) {
  std::string contents;
  const std::string fileName = Named(filePath, "standard input");
  if (!ReadWhole(filePath, contents)) throw Failure(fileName, Reason(errno, "cannot read"));
  const std::size_t size = items ? ITEM_RECORD_BYTES : TUNING_RECORD_BYTES;
  std::string text;
  bool whole;
  std::size_t count;
  if (items) {
    std::vector<ItemRecord> records;
    whole = Decode(contents, records);
    text = ItemText(records);
    count = records.size();
  } else {
    std::vector<TuningRecord> records;
    whole = Decode(contents, records);
    text = TuningText(records);
    count = records.size();
  }
  if (!whole)
    throw Failure(fileName, std::to_string(contents.size()) + " bytes is not a whole number of " +
                                std::to_string(size) + "-byte records");
  if (count > static_cast<std::size_t>(LIST_CAPACITY))
    text =
        "# more than " + std::to_string(LIST_CAPACITY) + " entries: the program refuses this file\n" + text;
  WriteOut(out, text);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CommandFrame frame{
      kProgram, "Turns the readable library text into a library file, and prints a library file as text.",
      "KIND is items (scales and arpeggios: scalefil, arpegfil) or tunings (tuningfi).\n"
      "Exit status: 0 done, 1 faulty input, 2 faulty command line. See fretolux-library(1)."};
  std::string kind;
  std::string textPath;
  std::string filePath;
  CLI::App* build = nullptr;
  CLI::App* print = nullptr;
  // Without a command CLI11 only says one is required; the user wants to
  // hear what was not understood.
  frame.usageProblem = [&](const CLI::ParseError& e) {
    if (!build->parsed() && !print->parsed() && argc > 1)
      return std::string(argv[1][0] == '-' ? "unknown option " : "unknown command ") + argv[1];
    return std::string(e.what());
  };
  const auto declare = [&](CLI::App& app) {
    app.require_subcommand(1);
    build = app.add_subcommand("build", "Build the library FILE from TEXT");
    build->add_option("KIND", kind, "items or tunings")->type_name("")->required();
    build->add_option("TEXT", textPath, "The library text (- reads standard input)")
        ->type_name("")
        ->required();
    build->add_option("FILE", filePath, "The library file to write (- writes standard output)")
        ->type_name("")
        ->required();
    print = app.add_subcommand("print", "Print the library FILE as text");
    print->add_option("KIND", kind, "items or tunings")->type_name("")->required();
    print->add_option("FILE", filePath, "The library file to read (- reads standard input)")
        ->type_name("")
        ->required();
  };
  return RunCommand(frame, argc, argv, std::cout, std::cerr, declare, [&] {
    if (kind != "items" && kind != "tunings")
      throw UsageFailure(ParseErrorWords("KIND is items or tunings, not " + kind) +
                         " (see fretolux-library --help)");
    const bool items = kind == "items";
    return build->parsed() ? Build(items, textPath, filePath, std::cout, std::cerr)
                           : Print(items, filePath, std::cout);
  });
}
