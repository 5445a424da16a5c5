/*
 * Writes three binary files of scales, arpeggios and tunings from the fixed lists below, so the
 * benchmark runs on known data. WriteBenchLibrary checks the scale count, then has WriteItems and
 * WriteTunings write one record per entry through PutName and PutInt16. The records carry no
 * separators, so the width and order of the fields are the format.
 */
#include "bench/bench_library.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "library/records/library_file_names.h"

namespace bench {

namespace {

struct Item {
  std::string_view name;
  std::vector<int> codes;  // semitones above the key plus one
};

// Interval codes from the step patterns of each scale.
const std::vector<Item> kScales = {
    {"Major", {1, 3, 5, 6, 8, 10, 12}},
    {"Natural Minor", {1, 3, 4, 6, 8, 9, 11}},
    {"Harmonic Minor", {1, 3, 4, 6, 8, 9, 12}},
    {"Melodic Minor", {1, 3, 4, 6, 8, 10, 12}},
    {"Dorian", {1, 3, 4, 6, 8, 10, 11}},
    {"Phrygian", {1, 2, 4, 6, 8, 9, 11}},
    {"Lydian", {1, 3, 5, 7, 8, 10, 12}},
    {"Mixolydian", {1, 3, 5, 6, 8, 10, 11}},
    {"Locrian", {1, 2, 4, 6, 7, 9, 11}},
    {"Major Pentatonic", {1, 3, 5, 8, 10}},
    {"Minor Pentatonic", {1, 4, 6, 8, 11}},
    {"Blues", {1, 4, 6, 7, 8, 11}},
    {"Whole Tone", {1, 3, 5, 7, 9, 11}},
    {"Chromatic", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    {"Diminished H-W", {1, 2, 4, 5, 7, 8, 10, 11}},
    {"Diminished W-H", {1, 3, 4, 6, 7, 9, 10, 12}},
    {"Phrygian Dominant", {1, 2, 5, 6, 8, 9, 11}},
    {"Hungarian Minor", {1, 3, 4, 7, 8, 9, 12}},
    {"Double Harmonic", {1, 2, 5, 6, 8, 9, 12}},
    {"Neapolitan Minor", {1, 2, 4, 6, 8, 9, 12}},
    {"Neapolitan Major", {1, 2, 4, 6, 8, 10, 12}},
    {"Lydian Dominant", {1, 3, 5, 7, 8, 10, 11}},
    {"Altered", {1, 2, 4, 5, 7, 9, 11}},
    {"Bebop Dominant", {1, 3, 5, 6, 8, 10, 11, 12}},
    {"Bebop Major", {1, 3, 5, 6, 8, 9, 10, 12}},
    {"Hirajoshi", {1, 3, 4, 8, 9}},
    {"In Sen", {1, 2, 6, 8, 11}},
    {"Major Blues", {1, 3, 4, 5, 8, 10}},
    {"Enigmatic", {1, 2, 5, 7, 9, 11, 12}},
    {"Persian", {1, 2, 5, 6, 7, 9, 12}},
};

// Coded like the scales: {1, 5, 8, 11} is the key note and the notes 4, 7 and 10 semitones above
// it.
const std::vector<Item> kArpeggios = {
    {"Major Triad", {1, 5, 8}},       {"Minor Triad", {1, 4, 8}},       {"Dominant Seventh", {1, 5, 8, 11}},
    {"Major Seventh", {1, 5, 8, 12}}, {"Minor Seventh", {1, 4, 8, 11}},
};

// Open strings, notes 1 = C .. 12 = B.
const std::vector<Item> kTunings = {
    {"Standard", {5, 10, 3, 8, 12, 5}},
    {"Drop D", {3, 10, 3, 8, 12, 5}},
    {"Open G", {3, 8, 3, 8, 12, 3}},
};

// A fixed field of 21 bytes, the length first and zeros after the text: "Major" is the byte 5,
// five letters and 15 zeros.
void PutName(std::ofstream& out, std::string_view name) {
  char field[21] = {};
  field[0] = static_cast<char>(name.size());
  for (std::size_t i = 0; i < name.size() && i < 20; ++i) field[1 + i] = name[i];
  out.write(field, sizeof field);
}

// Writes the low byte first by shifting, whatever the byte order of the machine: 12 becomes 0C 00.
void PutInt16(std::ofstream& out, int value) {
  const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
  out.write(bytes, 2);
}

// Each record takes 47 bytes: 21 for the name, 2 for the count and 24 for twelve codes.
void WriteItems(const std::string& path, const std::vector<Item>& items) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const Item& item : items) {
    PutName(out, item.name);
    PutInt16(out, static_cast<int>(item.codes.size()));
    int slots = 0;
    for (int code : item.codes) PutInt16(out, code), ++slots;
    // Unused slots are filled with zeros to keep the records equally long; Major has 7 codes and
    // gets 5 zeros.
    for (; slots < 12; ++slots) PutInt16(out, 0);
  }
  // A failed open or write leaves the stream in a failed state, so one test after the loop covers
  // both.
  if (!out) throw std::runtime_error("cannot write " + path);
}

// Unlike an item, a tuning has no count before its notes: six strings make a record of 33 bytes.
void WriteTunings(const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const Item& tuning : kTunings) {
    PutName(out, tuning.name);
    for (int note : tuning.codes) PutInt16(out, note);
  }
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

// The directory must exist, as opening a file does not create it. Existing files of the same names
// are replaced.
void WriteBenchLibrary(const std::string& directory) {
  // Tested before a file is opened, so a mismatch leaves the directory untouched. The benchmark
  // steps through the list by this count and checks the pointer on its last entry.
  if (kScales.size() != kBenchScaleCount)
    throw std::logic_error("the scale list must have kBenchScaleCount entries");
  WriteItems(directory + "/" + SCALE_FILE_NAME, kScales);
  WriteItems(directory + "/" + ARPEGGIO_FILE_NAME, kArpeggios);
  WriteTunings(directory + "/" + TUNING_FILE_NAME);
}

}  // namespace bench
