/*
 * Finds the folder a companion command reads its library from, or a one-line failure. The folder
 * chosen by option, variable or current directory is tried first, then in some cases the per-user
 * folder, then the shipped library, and the first that holds a whole library wins. Each folder
 * goes into the examined list before it is tested, so the list is right on success and on failure
 * alike.
 */
#include "library/location/companion_library.h"

#include <filesystem>

#include "library/location/library_location.h"

CompanionLibrary FindCompanionLibrary(const std::optional<std::string>& libraryOption, bool userOption,
                                      const char* environmentValue, const std::string& userLibrary,
                                      const std::string& shippedLibrary) {
  const LibraryChoice choice = ChooseLibraryDirectory(libraryOption, userOption, environmentValue);
  CompanionLibrary found;
  if (!choice.directory.empty()) found.examined.push_back(choice.directory);
  // HoldsLibrary takes an empty name for the current directory, so without the emptiness test
  // --user with no per-user folder would read whatever lies here.
  if (!choice.directory.empty() && HoldsLibrary(choice.directory)) {
    found.directory = choice.directory;
    found.note = "reading the library in " + choice.directory + " (" + LibrarySourceName(choice.source) + ")";
    return found;
  }
  // A folder named on this command line is the one the user means.
  if (choice.source == LibrarySource::kOption) {
    found.failure =
        "no library in " + choice.directory + " (--library): it needs scalefil, arpegfil and tuningfi";
    return found;
  }
  const std::string missing = choice.directory.empty() ? std::string("no per-user folder")
                                                       : "no library in " + choice.directory + " (" +
                                                             LibrarySourceName(choice.source) + ")";
  // Only an unnamed choice tries the per-user folder; one from --user or FRETOLUX_LIBRARY goes
  // straight on to the shipped library.
  const bool userToo = choice.source == LibrarySource::kCurrent && !userLibrary.empty();
  // Away from a library folder the per-user or shipped library is the one
  // meant; instead of a folder that was named or holds part of a library, not.
  found.expected = choice.source == LibrarySource::kCurrent && !HoldsAnyLibraryFile(choice.directory);
  if (userToo) {
    found.examined.push_back(userLibrary);
    if (HoldsLibrary(userLibrary)) {
      found.directory = userLibrary;
      found.note = "reading the per-user library in " + userLibrary + ": " + missing;
      return found;
    }
  }
  // Built up for both endings below, as in "no library in . (the current directory) nor in the
  // per-user folder /u".
  const std::string missingToo = missing + (userToo ? " nor in the per-user folder " + userLibrary : "");
  if (!shippedLibrary.empty()) {
    found.examined.push_back(shippedLibrary);
    if (HoldsLibrary(shippedLibrary)) {
      found.directory = shippedLibrary;
      found.note = "reading the shipped library in " + shippedLibrary + ": " + missingToo;
      return found;
    }
  }
  found.failure =
      missingToo + ", and no shipped library installed; fretolux-seed copies one, or use --library DIR";
  return found;
}

std::string CompanionShippedLibrary(const std::string& executable) {
  const std::string buildTree = BuildTreeOf(executable);
  if (!buildTree.empty()) {
    // A build tree whose library is not built yet falls through to the installed one.
    const std::string built = (std::filesystem::path(buildTree) / "library").string();
    if (HoldsLibrary(built)) return built;
  }
  return ShippedLibraryDirectory(executable);
}

CommandEnvironment CompanionEnvironment() {
  CommandEnvironment environment = ReadCommandEnvironment();
  environment.userLibrary = UserLibraryDirectory();
  environment.shippedLibrary = CompanionShippedLibrary(environment.executable);
  return environment;
}
