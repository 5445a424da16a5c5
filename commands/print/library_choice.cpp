/*
 * Hands the request and the environment to the shared library search and turns its result into a
 * folder or an exception.
 */
#include "commands/print/library_choice.h"

#include "base/command_frame.h"
#include "library/location/companion_library.h"

// The rule is the companion commands' own, shared with fretolux-identify.
ChosenLibrary ChoosePrintLibrary(const PrintRequest& request, const CommandEnvironment& environment) {
  const CompanionLibrary found =
      FindCompanionLibrary(request.library, request.user, environment.libraryVariable,
                           environment.userLibrary, environment.shippedLibrary);
  // An empty directory is the search's sign of failure, so a returned folder is never empty.
  if (found.directory.empty()) throw FileFailure(found.failure);
  return {found.directory, request.verbose || !found.expected ? found.note : std::string(), found.examined};
}
