#pragma once

#include <string>

// Ends the run with "Runtime error NNN at <location>." and NNN as exit status.
// The advice, lines ending in '\n', goes to standard error once the terminal
// is restored: the report's line itself stays as it always was.
[[noreturn]] void RuntimeError(int number, const char* location, std::string advice = {});

// Error numbers the program reports, beside the operating system's 2..5.
inline constexpr int ERROR_FILE_NOT_FOUND = 2;
inline constexpr int ERROR_PATH_NOT_FOUND = 3;
inline constexpr int ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr int ERROR_ACCESS_DENIED = 5;
inline constexpr int ERROR_DISK_READ = 100;
inline constexpr int ERROR_DISK_WRITE = 101;
inline constexpr int ERROR_RANGE_CHECK = 201;
