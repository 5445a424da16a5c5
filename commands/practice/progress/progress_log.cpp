/*
 * Keeps practice records in a text file that only grows, one JSON object to a line, and reads them
 * back. ReadyProgressFile makes the folder and tries the file before practice needs it;
 * AppendProgress formats a record through ProgressLine and puts it at the end. ReadProgress takes
 * the same lines apart again and must cope with whatever an interrupted write left behind.
 * Failures come back as text in a problem string, with errno put into words.
 */
#include "commands/practice/progress/progress_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace {

// Reads errno, so it belongs right after the call that failed, before another system call can
// overwrite it.
std::string SystemWords() { return std::strerror(errno); }

// Makes each folder on the path from the top down. The search starts one past the last slash, so
// the leading one is passed over: "/a/b" tries "/a", then "/a/b" when no slash is left. A folder
// that exists keeps its mode; 0700 goes to new ones only.
bool MakeFolders(const std::string& directory, std::string& problem) {
  std::string path;
  std::size_t at = 0;
  while (at != std::string::npos) {
    at = directory.find('/', at + 1);
    path = directory.substr(0, at);
    if (path.empty()) continue;
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
      problem = "cannot make the progress folder " + path + ": " + SystemWords();
      return false;
    }
  }
  // EEXIST also comes back when a plain file has the name, so the end of the path is checked here.
  // stat follows links, so a link to a folder will do.
  struct stat info {};
  if (stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    problem = "the progress folder " + directory + " is no folder";
    return false;
  }
  return true;
}

}  // namespace

std::string ProgressLine(const ProgressRecord& r) {
  nlohmann::ordered_json line{{"time", r.time}, {"mode", r.mode}, {"item", r.item}};
  // A drill pass has neither text and leaves both keys out; if one is set, both are written.
  if (!r.expected.empty() || !r.given.empty()) {
    line["expected"] = r.expected;
    line["given"] = r.given;
  }
  if (r.tempo > 0) line["tempo"] = r.tempo;
  line["right"] = r.right;
  line["ms"] = r.milliseconds;
  // Times are kept to a tenth of a millisecond: 12.34 becomes 123.4, rounds to 123 and is written
  // as 12.3.
  if (r.heardOf > 0)
    line["heard"] = {{"right", r.heardRight},
                     {"of", r.heardOf},
                     {"late_ms", std::round(r.lateMs * 10) / 10.0},
                     {"spread_ms", std::round(r.spreadMs * 10) / 10.0}};
  // Whatever bytes a name holds, the line stays valid JSON.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string ProgressDirectory(const char* xdgStateHome, const char* home) {
  if (xdgStateHome != nullptr && xdgStateHome[0] == '/') return std::string(xdgStateHome) + "/fretolux";
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/fretolux";
  return "";
}

bool ReadyProgressFile(const std::string& directory, std::string& problem) {
  if (directory.empty()) {
    problem = "no folder for the progress file: set HOME or XDG_STATE_HOME";
    return false;
  }
  if (!MakeFolders(directory, problem)) return false;
  const std::string path = directory + "/" + PROGRESS_FILE;
  // Opening is the whole test: nothing is written, though a missing file is created empty.
  // O_NOFOLLOW makes the open fail if the file's own name is a symbolic link.
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    problem = "cannot write the progress file " + path + ": " + SystemWords();
    return false;
  }
  close(fd);
  return true;
}

bool AppendProgress(const std::string& path, const ProgressRecord& record, std::string& problem) {
  // Reading is needed as well as writing, since the file's last byte is looked at below. O_APPEND
  // sends each write to the end of the file.
  const int fd = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    problem = "cannot write " + path + ": " + SystemWords();
    return false;
  }
  std::string line = ProgressLine(record) + "\n";
  struct stat info {};
  char last = '\n';
  // The size check keeps the offset from becoming -1 on an empty file. If the size or the byte
  // can't be read, last stays a line end and nothing is put in front.
  if (fstat(fd, &info) == 0 && info.st_size > 0 && pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n')
    line.insert(line.begin(), '\n');
  std::size_t done = 0;
  // write may take only part of the line, so the loop goes on from the bytes done. An interrupted
  // call is tried again; a result of 0 counts as failure, or the loop could spin forever.
  while (done < line.size()) {
    const ssize_t wrote = write(fd, line.data() + done, line.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      // The message is built before close, which may change errno.
      problem = "cannot write " + path + ": " + SystemWords();
      close(fd);
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  const bool synced = fdatasync(fd) == 0;
  if (!synced) problem = "cannot write " + path + ": " + SystemWords();
  // close stands first in the condition so that the descriptor is given back even when the sync
  // failed.
  return close(fd) == 0 && synced;
}

ProgressRead ReadProgress(const std::string& path) {
  ProgressRead read;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (errno != ENOENT) read.problem = "cannot read " + path + ": " + SystemWords();
    return read;
  }
  const std::string text{std::istreambuf_iterator<char>(file), {}};
  std::size_t start = 0;
  // The count also rises for blank and skipped lines, so the number in a note is the line's place
  // in the file.
  for (int number = 1; start < text.size(); ++number) {
    const std::size_t end = text.find('\n', start);
    // True for any last line without a line end, even a complete one; such a line is still parsed
    // and kept if it is a record.
    const bool lastTorn = end == std::string::npos;
    const std::string line = text.substr(start, lastTorn ? std::string::npos : end - start);
    start = lastTorn ? text.size() : end + 1;
    if (line.empty()) continue;
    // With exceptions off, bad text gives a discarded value instead of a throw.
    const auto json = nlohmann::json::parse(line, nullptr, false);
    // Only mode and right are required. Other fields that are absent or of the wrong type fall
    // back to empty or 0.
    const bool whole = !json.is_discarded() && json.is_object() && json.contains("mode") &&
                       json["mode"].is_string() && json.contains("right") && json["right"].is_boolean();
    if (!whole) {
      read.notes.push_back(path + ":" + std::to_string(number) +
                           (lastTorn
                                ? ": the last line is cut short (written when the program stopped?): skipped"
                                : ": no progress record: skipped"));
      continue;
    }
    ProgressRecord r;
    const auto text_of = [&json](const char* key) {
      return json.contains(key) && json[key].is_string() ? json[key].get<std::string>() : std::string();
    };
    r.time = text_of("time");
    r.mode = text_of("mode");
    r.item = text_of("item");
    r.given = text_of("given");
    r.expected = text_of("expected");
    r.tempo = json.contains("tempo") && json["tempo"].is_number_integer() ? json["tempo"].get<int>() : 0;
    r.right = json["right"].get<bool>();
    r.milliseconds = json.contains("ms") && json["ms"].is_number_integer() ? json["ms"].get<long>() : 0;
    if (json.contains("heard") && json["heard"].is_object()) {
      const auto& heard = json["heard"];
      const auto value = [&heard](const char* key) {
        return heard.contains(key) && heard[key].is_number() ? heard[key].get<double>() : 0.0;
      };
      r.heardOf = static_cast<int>(value("of"));
      r.heardRight = static_cast<int>(value("right"));
      r.lateMs = value("late_ms");
      r.spreadMs = value("spread_ms");
      // Counts that can't be true, such as 9 right of 8, are cleared to 0 of 0, which Summarize
      // takes as a pass not listened to.
      if (r.heardOf < 0 || r.heardRight < 0 || r.heardRight > r.heardOf) r.heardOf = r.heardRight = 0;
    }
    read.records.push_back(r);
  }
  return read;
}

// The fixed width matters: Summarize cuts the day from the first ten characters, and sorting the
// text sorts by time.
std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}
