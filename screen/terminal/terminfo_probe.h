#pragma once

#include <string>

// Looks the terminal up in the terminal database before any mode is changed,
// so that a missing or unusable terminal is reported in one plain line
// instead of ncurses ending the program with its own message.
// Returns an empty string when the terminal can be driven full screen, and
// then fills restore with the bytes that put it back to normal (attributes
// off, cursor shown, full screen left), fixed in advance for a fatal signal.
std::string ProbeTerminal(std::string& restore);
