#include "app/print/library_choice.h"

#include "app/print/print_failure.h"
#include "library/location/library_location.h"

std::string ChoosePrintLibrary(const PrintRequest& request, const PrintEnvironment& environment) {
  const LibraryChoice choice =
      ChooseLibraryDirectory(request.library, request.user, environment.libraryVariable);
  if (!choice.directory.empty() && HoldsLibrary(choice.directory)) return choice.directory;
  // A folder named on this command line is the one the user means.
  if (choice.source == LibrarySource::kOption)
    throw FileFailure("no library in " + choice.directory +
                      " (--library): it needs scalefil, arpegfil and tuningfi");
  if (!environment.shippedLibrary.empty() && HoldsLibrary(environment.shippedLibrary))
    return environment.shippedLibrary;
  const std::string where = choice.directory.empty() ? std::string("no per-user folder") : choice.directory;
  throw FileFailure("no library in " + where + " (" + LibrarySourceName(choice.source) +
                    ") and no shipped library installed; fretolux-seed copies one, or use --library DIR");
}
