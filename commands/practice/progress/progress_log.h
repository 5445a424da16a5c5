#pragma once

#include <string>
#include <vector>

// One answer or one drill pass, as the progress file keeps it: a JSON object
// on a line of its own.
struct ProgressRecord {
  std::string time;      // UTC, "2027-01-02T13:05:09Z"
  std::string mode;      // "drill", "quiz", "ear"
  std::string item;      // what was drilled or asked: "A Minor Pentatonic nps 1 thirds", "5/3"
  std::string given;     // the answer given (empty for a drill pass)
  std::string expected;  // the right answer (empty for a drill pass)
  int tempo = 0;         // bpm of a drill pass
  bool right = true;
  long milliseconds = 0;  // to answer, or the pass's length
  // A pass or an answer the program heard played: notes played right of
  // those asked, and how early or late (mean and spread of the right ones).
  // heardOf 0: not listened to.
  int heardRight = 0;
  int heardOf = 0;
  double lateMs = 0;
  double spreadMs = 0;
};

std::string ProgressLine(const ProgressRecord& record);  // without the line end

// The folder of the progress file: $XDG_STATE_HOME/fretolux where that is an
// absolute path, else $HOME/.local/state/fretolux; empty when neither is.
std::string ProgressDirectory(const char* xdgStateHome, const char* home);
inline constexpr char PROGRESS_FILE[] = "practice.jsonl";

// Makes the folder (and those above it, private to the user) where needed
// and checks a file can be appended there; false with one line why.
bool ReadyProgressFile(const std::string& directory, std::string& problem);

// Appends one record as one write of one whole line, flushed to the disk
// before it returns, so a crash loses at most the line being written. A file
// whose last line was cut short (a crash before) gets a line end first, so
// the new record stands on a line of its own.
bool AppendProgress(const std::string& path, const ProgressRecord& record, std::string& problem);

struct ProgressRead {
  std::vector<ProgressRecord> records;
  std::vector<std::string> notes;  // lines skipped, and why
  std::string problem;             // the file could not be read at all
};
// A missing file is no records. A last line without its line end that is no
// whole record was cut short by a crash: it is skipped with a note, as is
// any other line that is no record.
ProgressRead ReadProgress(const std::string& path);

// UTC now, as records write it.
std::string UtcNow();
