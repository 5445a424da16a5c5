/*
 * Compares the counts of scales, arpeggios and tunings written in the readme and the man page with
 * those that follow from the sizes of the shipped files. Both sides become one string of three
 * numbers in the same order, so a single comparison covers them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream file(path);
  EXPECT_TRUE(file) << "cannot read " << path;
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Records in a shipped file: 47 bytes an item, 33 a tuning, no header.
long RecordsIn(const char* file, long recordBytes) {
  const auto bytes = std::filesystem::file_size(std::string(FRETOLUX_LIBRARY_DIR) + "/" + file);
  // The division below would hide a cut-off record: 100 bytes would pass for two items with 6
  // bytes over.
  EXPECT_EQ(static_cast<long>(bytes) % recordBytes, 0) << file;
  return static_cast<long>(bytes) / recordBytes;
}

// The sentence both documents use; the man page may break it over lines.
std::string DocumentedCounts(const std::string& path) {
  const std::string text = ReadText(std::string(FRETOLUX_SOURCE_DIR) + "/" + path);
  std::smatch found;
  const std::regex sentence(
      R"(The shipped library holds\s+(\d+) scales,\s+(\d+) arpeggios\s+and\s+(\d+) tunings)");
  // This text can never equal three numbers, so the failure names the document at fault.
  if (!std::regex_search(text, found, sentence)) return "no count sentence in " + path;
  return found[1].str() + " " + found[2].str() + " " + found[3].str();
}

TEST(DocumentedCounts, TheReadmeAndTheManPageCountTheShippedLibrary) {
  const std::string shipped = std::to_string(RecordsIn("scalefil", 47)) + " " +
                              std::to_string(RecordsIn("arpegfil", 47)) + " " +
                              std::to_string(RecordsIn("tuningfi", 33));
  EXPECT_EQ(DocumentedCounts("README.md"), shipped);
  EXPECT_EQ(DocumentedCounts("doc/fretolux.1"), shipped);
}

}  // namespace
