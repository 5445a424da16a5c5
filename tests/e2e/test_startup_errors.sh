#!/usr/bin/env bash
# Start-up errors in a real terminal: the runtime error's line is as it
# always was, and once the terminal is restored standard error adds the
# file, the system's reason and the remedy: for an empty folder, for a FIFO
# in place of scalefil, and for a missing arpegfil.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"

# Runs the program in the pane, in folder $1, standard error to $2 when
# given; waits for its end and prints its exit status.
run_in() {
  local dir=$1 errors=${2:-}
  rm -f "$FX_WORK/status"
  local command="clear; cd '$dir'; stty -g >'$FX_WORK/stty.before'; '$FX_BINARY'"
  [ -n "$errors" ] && command+=" 2>'$errors'"
  command+="; echo status=\$? >'$FX_WORK/status'; stty -g >'$FX_WORK/stty.after'"
  rm -f "$FX_WORK/stty.after"
  fx_type "$command"
  fx_keys Enter
  fx_wait_for_status
}

# What the pane shows once the program ended (the command was cleared away),
# blank lines and the prompt dropped.
shown_after_command() { fx_screen | sed -e 's/ *$//' -e '/^$/d' -e '/^\$$/d'; }

fx_start_pane

empty=$FX_WORK/empty
mkdir -p "$empty"
no_library="fretolux: scalefil: No such file or directory
fretolux: this folder holds no library (scalefil, arpegfil and tuningfi)
fretolux: start on a library of your own: fretolux-seed --user && fretolux -u
fretolux: or run fretolux-seed to copy the shipped library here,
fretolux: or fretolux --library DIR to use the library in DIR"

# Both streams on the terminal: the report first, then its explanation.
fx_expect_eq "$(run_in "$empty")" 2 "exit status in an empty folder"
fx_expect_terminal_restored
fx_expect_eq "$(shown_after_command)" "Runtime error 002 at LoadLibrary:scalefil:open.
$no_library" "the terminal after start-up in an empty folder"

# Standard error apart: the terminal keeps the report's line alone.
fx_expect_eq "$(run_in "$empty" "$FX_WORK/errors")" 2 "exit status with standard error apart"
fx_expect_eq "$(shown_after_command)" "Runtime error 002 at LoadLibrary:scalefil:open." "the terminal alone"
fx_expect_eq "$(cat "$FX_WORK/errors")" "$no_library" "standard error in an empty folder"
[ -z "$(ls -A "$empty")" ] || fx_fail "the program left something in the empty folder"

fifo=$FX_WORK/fifo
mkdir -p "$fifo"
cp "$FX_BUILD/library/arpegfil" "$FX_BUILD/library/tuningfi" "$fifo/"
mkfifo "$fifo/scalefil"
fx_expect_eq "$(run_in "$fifo" "$FX_WORK/errors")" 162 "exit status with a FIFO for scalefil"
fx_expect_eq "$(shown_after_command)" "Runtime error 162 at LoadLibrary:scalefil:open." "the FIFO's report"
fx_expect_eq "$(cat "$FX_WORK/errors")" "fretolux: scalefil: it is not a regular file
fretolux: each library file must be a plain file of records" "standard error for the FIFO"

partial=$FX_WORK/partial
mkdir -p "$partial"
cp "$FX_BUILD/library/scalefil" "$FX_BUILD/library/tuningfi" "$partial/"
fx_expect_eq "$(run_in "$partial" "$FX_WORK/errors")" 2 "exit status without arpegfil"
fx_expect_eq "$(shown_after_command)" "Runtime error 002 at LoadLibrary:arpegfil:open." "the report for arpegfil"
fx_expect_eq "$(head -1 "$FX_WORK/errors")" "fretolux: arpegfil: No such file or directory" "the reason for arpegfil"
grep -q 'fretolux-seed adds missing ones' "$FX_WORK/errors" || fx_fail "no remedy for a missing arpegfil"
fx_pass
