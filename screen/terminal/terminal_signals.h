#pragma once

#include <termios.h>

#include <cstddef>
#include <string_view>

// The signal side of the terminal device, outside any object: a handler may
// run at any moment. Handlers only set a flag and wake the device's poll; the
// device acts on the flags in its own flow. A crash alone puts the terminal
// back itself, with bytes fixed in advance, since no flow is left to act.

// The way back, fixed before the first mode changes: the bytes that leave
// full-screen mode and the modes the terminal had before.
void SetTerminalRestore(std::string_view bytes);
termios& SavedTerminalModes();
// Whether the terminal is in the program's modes now.
bool InFullScreen();
void MarkFullScreen(bool on);
// Writes the restore bytes and puts the saved modes back, once.
void RestoreTerminal();

// Installs the handlers (and the restore at exit) for the rest of the
// process: they only set flags, so a Ctrl-Z or Ctrl-C that the restored
// terminal turns into a signal while the program finishes can neither stop
// it nor cut its ending short. A signal the program was started with
// ignored (nohup) stays ignored.
void InstallSignalHandlers();
// False when the program was started with SIGTSTP ignored: it then has no
// job control to bring it back from a stop, and Ctrl-Z does nothing.
bool JobControlAllowed();
// Stops as SIGTSTP's own action does (the whole job, as the terminal's
// suspend key would, or this process alone) and handles it again after.
void StopForJobControl(bool wholeJob);

// The flags. A Take reads the flag and clears it.
bool BreakSignalled();      // SIGINT from another process
int EndingSignal();         // a signal whose default action ends the process, or 0
void NoteTerminalGone();    // ends the program as a hang-up would
bool TakeResizeSignal();    // SIGWINCH
bool TakeSuspendSignal();   // SIGTSTP from another process
bool TakeContinueSignal();  // SIGCONT
// The read end of the pipe a handler's byte wakes the poll through (-1 when
// there is none), and the emptying of it.
int WakeDescriptor();
void DrainWakes();

// Writes every byte to standard output, going on after a signal; the bytes
// are lost only when the terminal has gone. Safe in a signal handler.
void WriteToTerminal(const char* bytes, std::size_t length);
inline void WriteToTerminal(std::string_view bytes) { WriteToTerminal(bytes.data(), bytes.size()); }
