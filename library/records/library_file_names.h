#pragma once

// The three files of a library folder, in the order they are loaded.
inline constexpr char SCALE_FILE_NAME[] = "scalefil";
inline constexpr char ARPEGGIO_FILE_NAME[] = "arpegfil";
inline constexpr char TUNING_FILE_NAME[] = "tuningfi";

inline constexpr const char* kLibraryFileNames[] = {SCALE_FILE_NAME, ARPEGGIO_FILE_NAME, TUNING_FILE_NAME};
