#include "library/location/companion_library.h"

#include "library/location/library_location.h"

CompanionLibrary FindCompanionLibrary(const std::optional<std::string>& libraryOption, bool userOption,
                                      const char* environmentValue, const std::string& shippedLibrary) {
  const LibraryChoice choice = ChooseLibraryDirectory(libraryOption, userOption, environmentValue);
  if (!choice.directory.empty() && HoldsLibrary(choice.directory)) return {choice.directory, ""};
  // A folder named on this command line is the one the user means.
  if (choice.source == LibrarySource::kOption)
    return {"",
            "no library in " + choice.directory + " (--library): it needs scalefil, arpegfil and tuningfi"};
  if (!shippedLibrary.empty() && HoldsLibrary(shippedLibrary)) return {shippedLibrary, ""};
  const std::string where = choice.directory.empty() ? std::string("no per-user folder") : choice.directory;
  return {"", "no library in " + where + " (" + LibrarySourceName(choice.source) +
                  ") and no shipped library installed; fretolux-seed copies one, or use --library DIR"};
}
