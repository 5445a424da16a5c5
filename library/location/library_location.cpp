#include "library/location/library_location.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

// The build gives the installed data folder; no default path, so a package
// never carries one it does not install.
#ifndef FRETOLUX_SHIPPED_LIBRARY_DIR
#error "FRETOLUX_SHIPPED_LIBRARY_DIR is set by library/location/CMakeLists.txt"
#endif

namespace {

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

std::string UserLibraryDirectory(const char* xdgDataHome, const char* home) {
  // The XDG base directory rules: a relative XDG_DATA_HOME is invalid and
  // is ignored, not taken relative to wherever the program was started.
  if (IsAbsolute(xdgDataHome)) return std::string(xdgDataHome) + "/fretolux";
  if (IsAbsolute(home)) return std::string(home) + "/.local/share/fretolux";
  return {};
}

std::string UserLibraryDirectory() {
  return UserLibraryDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

LibraryChoice ChooseLibraryDirectory(const std::optional<std::string>& libraryOption, bool userOption,
                                     const char* environmentValue) {
  if (libraryOption) return {*libraryOption, LibrarySource::kOption};
  if (userOption) return {UserLibraryDirectory(), LibrarySource::kUser};
  if (environmentValue != nullptr && environmentValue[0] != '\0') {
    return {environmentValue, LibrarySource::kEnvironment};
  }
  return {".", LibrarySource::kCurrent};
}

const char* LibrarySourceName(LibrarySource source) {
  switch (source) {
    case LibrarySource::kOption: return "--library";
    case LibrarySource::kUser: return "--user";
    case LibrarySource::kEnvironment: return "FRETOLUX_LIBRARY";
    case LibrarySource::kCurrent: return "the current directory";
    case LibrarySource::kShipped: return "the shipped library";
  }
  return "the current directory";
}

std::string ShippedLibraryDirectory(const std::string& executablePath) {
  if (!executablePath.empty()) {
    // Taken apart by name, so bin/.. needs no bin folder to exist.
    const std::filesystem::path beside =
        (std::filesystem::path(executablePath).parent_path() / FRETOLUX_SHIPPED_LIBRARY_BESIDE)
            .lexically_normal();
    if (HoldsLibrary(beside.string())) return beside.string();
  }
  return FRETOLUX_SHIPPED_LIBRARY_DIR;
}

std::string ShippedLibraryDirectory() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return ShippedLibraryDirectory(error ? std::string() : self.string());
}

bool HoldsLibrary(const std::string& directory) {
  const std::filesystem::path folder = directory.empty() ? "." : directory;
  for (const char* name : kLibraryFileNames) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(folder / name, error)) return false;
  }
  return true;
}

bool HoldsAnyLibraryFile(const std::string& directory) {
  const std::filesystem::path folder = directory.empty() ? "." : directory;
  for (const char* name : kLibraryFileNames) {
    std::error_code error;
    if (std::filesystem::symlink_status(folder / name, error).type() != std::filesystem::file_type::not_found)
      return true;
    // A folder that cannot be searched hides what it holds: count it as held.
    if (error && error != std::errc::no_such_file_or_directory) return true;
  }
  return false;
}

LibraryChoice LibraryToStartOn(const LibraryChoice& choice, const std::string& userLibrary,
                               const std::string& shippedLibrary) {
  if (choice.source != LibrarySource::kCurrent || HoldsAnyLibraryFile(choice.directory)) return choice;
  if (!userLibrary.empty() && HoldsLibrary(userLibrary)) return {userLibrary, LibrarySource::kUser};
  if (!shippedLibrary.empty() && HoldsLibrary(shippedLibrary))
    return {shippedLibrary, LibrarySource::kShipped};
  return choice;
}
