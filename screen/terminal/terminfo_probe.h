#pragma once

#include <string>
#include <vector>

#include "screen/terminal/key_decoder.h"

struct TerminalCodes;  // screen/terminal/frame_writer.h

// Everything the program reads from the terminal's description (terminfo) is
// read here, with one rule for padding: a "$<5>" in a string asks a hardware
// terminal for a delay, which no emulator needs, and never goes out as bytes.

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

// Whether the terminal has an alternate screen (smcup); without one the
// program's last screen stays on the terminal after it ends. Valid after
// ProbeTerminal.
bool HasAlternateScreen();

// The strings the frames are written with (cursor moves, clearing, the pens
// of the console's colours or reverse video where colour is missing) and the
// glyph of every code page 437 byte (Unicode under a UTF-8 locale, ASCII
// stand-ins otherwise). Needs the terminal set up.
void ReadTerminalCodes(bool utf8, TerminalCodes& codes);

// Insert mode off and automatic margins as the description says: what text
// written at the cursor relies on, as far as the description offers them.
std::string TextModeResets();

// Attributes off, then the text modes above: what the cursor's line is
// started with, so that nothing another program left paints it.
std::string LineStartResets();

// What puts a terminal that another program left in an odd mode back to what
// the frames expect, as far as its description offers the strings:
// attributes off, the text modes above, the scroll region the whole screen
// of HEIGHT rows (and origin mode off where the region is set the DEC way).
std::string ModeResets(int height);

// The request that makes the terminal say where its cursor stands (u7),
// where the description names it in the form whose answer TakeCursorReport
// (screen/terminal/cursor_report.h) reads; empty otherwise.
std::string CursorPositionQuery();

// Where the terminal cannot say where its cursor stands:
// moves the cursor to the first column of a line of its own, below what the
// shell left when the cursor stood mid-line, and leaves it where it is when
// it stood at the first column; for a terminal WIDTH columns wide whose
// text modes are as TextModeResets leaves them. Changes no mode. Empty where
// the terminal has no automatic margins.
std::string ToLineStart(int width);
