// fretolux-library: turns the readable library text into a library file, and
// prints any library file back as text.
//
//   fretolux-library build items|tunings TEXT FILE
//   fretolux-library print items|tunings FILE
//
// "items" are scales and arpeggios (47-byte records), "tunings" 33-byte
// records. Status 0 on success, 1 on bad input, 2 on a bad command line.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "library/tool/library_text.h"
#include "music/model/record_bytes.h"

namespace {

int Usage() {
  std::cerr << "usage: fretolux-library build items|tunings TEXT FILE\n"
               "       fretolux-library print items|tunings FILE\n";
  return 2;
}

// Binary mode matters: records are raw bytes, and a translated line ending would shift all that
// follow. An empty file reads as empty contents, not as a failure.
bool ReadWhole(const std::string& path, std::string& contents) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Written beside the target and renamed over it, so a failed build never
// leaves a half-written library file that a later build would take as done.
bool WriteWhole(const std::string& path, const std::string& contents) {
  // In the target's own folder, so the rename stays within one file system.
  const std::string temporary = path + ".partial";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    // Closing flushes the buffer, and a full disk may show only then, so the stream is tested
    // after it. A failed open ends in the same test.
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

// Records are joined with no header, count or separator, so the file's size alone tells how many
// it holds. Bytes is deduced from the encoder passed in.
template <typename Record, typename Bytes>
std::string Encode(const std::vector<Record>& records, Bytes (*encode)(const Record&)) {
  std::string contents;
  for (const Record& record : records) {
    const Bytes bytes = encode(record);
    contents.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  return contents;
}

// The inverse of Encode. A size that is no multiple of the record is refused before anything is
// decoded: 94 bytes are two 47-byte items, 100 leave 6 over. An empty file gives true and no
// records.
template <typename Record, typename Bytes>
bool Decode(const std::string& contents, std::vector<Record>& records, Record (*decode)(const Bytes&)) {
  Bytes bytes;
  if (contents.size() % bytes.size() != 0) return false;
  for (std::size_t at = 0; at < contents.size(); at += bytes.size()) {
    std::copy_n(contents.begin() + static_cast<std::ptrdiff_t>(at), bytes.size(), bytes.begin());
    records.push_back(decode(bytes));
  }
  return true;
}

// All or nothing: one bad line means every message is printed and the target is left untouched.
int Build(bool items, const std::string& textPath, const std::string& filePath) {
  std::string text;
  if (!ReadWhole(textPath, text)) {
    std::cerr << textPath << ": cannot read\n";
    return 1;
  }
  std::vector<std::string> errors;
  std::string contents;
  if (items) {
    std::vector<ItemRecord> records;
    if (ParseItemText(text, textPath, records, errors)) contents = Encode(records, EncodeItem);
  } else {
    std::vector<TuningRecord> records;
    if (ParseTuningText(text, textPath, records, errors)) contents = Encode(records, EncodeTuning);
  }
  for (const std::string& error : errors) std::cerr << error << "\n";
  // Must come before the write, since contents is still empty when parsing failed and would
  // replace a good library with an empty file.
  if (!errors.empty()) return 1;
  if (!WriteWhole(filePath, contents)) {
    std::cerr << filePath << ": cannot write\n";
    return 1;
  }
  return 0;
}

int Print(bool items, const std::string& filePath) {
  std::string contents;
  if (!ReadWhole(filePath, contents)) {
    std::cerr << filePath << ": cannot read\n";
    return 1;
  }
  // Used only in the message below; Decode takes its size from the decoder's type.
  const std::size_t size = items ? ITEM_RECORD_BYTES : TUNING_RECORD_BYTES;
  std::string text;
  bool whole;
  std::size_t count;
  if (items) {
    std::vector<ItemRecord> records;
    whole = Decode(contents, records, DecodeItem);
    text = ItemText(records);
    count = records.size();
  } else {
    std::vector<TuningRecord> records;
    whole = Decode(contents, records, DecodeTuning);
    text = TuningText(records);
    count = records.size();
  }
  if (!whole) {
    std::cerr << filePath << ": " << contents.size() << " bytes is not a whole number of " << size
              << "-byte records\n";
    return 1;
  }
  // Such a file is still printed in full. The notice starts with '#', so the parser skips it as a
  // comment.
  if (count > static_cast<std::size_t>(LIST_CAPACITY))
    text =
        "# more than " + std::to_string(LIST_CAPACITY) + " entries: the program refuses this file\n" + text;
  std::cout << text;
  return std::cout ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Comes first because args[1] is read next. The program's own name is left out of args, so print
  // takes three arguments and build four; any other number falls through to Usage.
  if (args.size() < 3) return Usage();
  if (args[1] != "items" && args[1] != "tunings") return Usage();
  const bool items = args[1] == "items";
  if (args[0] == "build" && args.size() == 4) return Build(items, args[2], args[3]);
  if (args[0] == "print" && args.size() == 3) return Print(items, args[2]);
  return Usage();
}
