/*
 * Binds the shared options to the caller's variables, which CLI11 fills during the parse, so they
 * must outlive it.
 */
#include "base/library_options.h"

void AddLibraryOptions(CLI::App& app, std::optional<std::string>& library, bool& user) {
  app.add_option("-L,--library", library, "Read the library in DIR")->type_name("DIR");
  app.add_flag("-u,--user", user, "Read the per-user library");
}

void AddVerboseOption(CLI::App& app, bool& verbose) {
  app.add_flag("-v,--verbose", verbose, "Say on stderr which library is read, and why");
}
