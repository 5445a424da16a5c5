/*
 * Picks the folder to read by trying candidates in order: the one the options or the environment
 * choose, in one case the per-user folder, then the shipped library. The first that holds a
 * library wins, and examined keeps the folders tried in that order. When a fallback wins, note
 * says which one is read and why the earlier ones were passed over; if none wins, FileFailure is
 * thrown.
 */
#include "app/print/library_choice.h"

#include "app/print/print_failure.h"
#include "library/location/library_location.h"

ChosenLibrary ChoosePrintLibrary(const PrintRequest& request, const PrintEnvironment& environment) {
  const LibraryChoice choice =
      ChooseLibraryDirectory(request.library, request.user, environment.libraryVariable);
  ChosenLibrary chosen;
  if (!choice.directory.empty()) chosen.examined.push_back(choice.directory);
  if (!choice.directory.empty() && HoldsLibrary(choice.directory)) {
    chosen.folder = choice.directory;
    return chosen;
  }
  // A folder named on this command line is the one the user means.
  if (choice.source == LibrarySource::kOption)
    throw FileFailure("no library in " + choice.directory +
                      " (--library): it needs scalefil, arpegfil and tuningfi");
  const std::string missing = choice.directory.empty() ? std::string("no per-user folder")
                                                       : "no library in " + choice.directory + " (" +
                                                             LibrarySourceName(choice.source) + ")";
  // Only a choice that fell to the current directory also looks in the per-user folder; any other
  // source that gets this far goes straight to the shipped library.
  const bool userToo = choice.source == LibrarySource::kCurrent && !environment.userLibrary.empty();
  if (userToo) {
    chosen.examined.push_back(environment.userLibrary);
    if (HoldsLibrary(environment.userLibrary)) {
      chosen.folder = environment.userLibrary;
      chosen.note = "reading the per-user library in " + chosen.folder + ": " + missing;
      return chosen;
    }
  }
  const std::string missingToo =
      missing + (userToo ? " nor in the per-user folder " + environment.userLibrary : "");
  if (!environment.shippedLibrary.empty()) {
    chosen.examined.push_back(environment.shippedLibrary);
    if (HoldsLibrary(environment.shippedLibrary)) {
      chosen.folder = environment.shippedLibrary;
      chosen.note = "reading the shipped library in " + chosen.folder + ": " + missingToo;
      return chosen;
    }
  }
  throw FileFailure(missingToo +
                    ", and no shipped library installed; fretolux-seed copies one, or use --library DIR");
}
