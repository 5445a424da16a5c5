#pragma once

#include <string>
#include <vector>

#include "screen/terminal/key_decoder.h"

// Looks the terminal up in the terminal database before any mode is changed,
// so that a missing or unusable terminal is reported in one plain line.
// Returns an empty string when the terminal can be driven full screen, and
// then fills enter with the bytes that enter full-screen mode (the alternate
// screen, bracketed paste on) and restore with those that put it back to
// normal (attributes and colours off, cursor shown, bracketed paste off, full
// screen left), fixed in advance so that a signal handler can write them.
// With keepSetUp the terminal's description stays loaded for the run.
std::string ProbeTerminal(std::string& enter, std::string& restore, bool keepSetUp);
// Unloads the description that ProbeTerminal kept.
void ReleaseTerminalDescription();

// The key sequences that the terminal's description names (function,
// cursor and editing keys, with the modifiers its extended names carry), for
// the key decoder to look up first. Needs the terminal set up (setupterm).
std::vector<KnownSequence> TerminfoKeySequences();
