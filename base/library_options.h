#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

// The two options of every companion command that reads a library, declared
// here once so that their names and help read alike in each: -L/--library
// DIR and -u/--user. Which folder they choose is library/location's.
void AddLibraryOptions(CLI::App& app, std::optional<std::string>& library, bool& user);

// -v/--verbose of the commands that say on stderr which library they read,
// and why, even where it is the one expected.
void AddVerboseOption(CLI::App& app, bool& verbose);
