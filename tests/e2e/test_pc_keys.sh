#!/usr/bin/env bash
# Keys with modifiers, as tmux sends them, read as a PC keyboard gives them:
# a modified key acts as the letter of its PC code where that letter is a
# command (Ctrl+Right 116 "t", Shift+F1 84 "T", Alt+F10 113 "q") and does
# nothing where it is not (Alt+Q 16); Ctrl+J is no Enter; a mouse report, an
# OSC string and a paste run no command; a paste types into name entry;
# ESCDELAY sets how long a lone Esc waits.
# Usage: test_pc_keys.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"

cp "$FX_BUILD/library/scalefil" "$FX_BUILD/library/arpegfil" "$FX_BUILD/library/tuningfi" "$FX_RUN/"
fx_start_pane
fx_run_program
fx_wait_for_row 18 'Help is On '
main_screen=$(fx_screen)

# What arrives and has no effect leaves the main screen as it was, and the
# program reading keys (a plain key afterwards still works).
expect_nothing() {
  sleep 0.3
  fx_expect_eq "$(fx_screen)" "$main_screen" "the main screen after $1"
  fx_program_ended && fx_fail "the program ended after $1"
  return 0
}

fx_keys M-q
expect_nothing "Alt+Q"
fx_keys M-s
expect_nothing "Alt+S"
fx_keys M-m
expect_nothing "Alt+M"

# A click at column 49 in the old mouse encoding: its x byte is "Q".
fx_tmux send-keys -t 0 -H 1b 5b 4d 20 51 21
expect_nothing "a mouse report"
fx_tmux send-keys -t 0 -H 1b 5b 3c 30 3b 34 39 3b 31 30 4d
expect_nothing "an SGR mouse report"
fx_tmux send-keys -t 0 -H 1b 5d 30 3b 74 69 74 6c 65 07
expect_nothing "an OSC title string"

# A bracketed paste on the main screen is dropped whole.
fx_tmux set-buffer -b fx 'qtsmk'
fx_tmux paste-buffer -p -b fx -t 0
expect_nothing "a paste of qtsmk"

fx_keys C-Right
fx_wait_for 'Selected Tuning - '
fx_escape
fx_wait_gone 'Selected Tuning - '
fx_keys C-Left
fx_wait_for 'Selected item - '
fx_escape
fx_wait_gone 'Selected item - '
fx_keys S-F1
fx_wait_for 'Selected Tuning - '
# Ctrl+J is byte 10, not Enter: the list stays open.
fx_keys C-j
sleep 0.3
fx_screen_has 'Selected Tuning - ' || fx_fail "Ctrl+J closed the tuning list"
fx_keys Enter
fx_wait_gone 'Selected Tuning - '

# A paste into name entry is typed there, its line end and q included as
# nothing but their characters.
fx_keys m s a
fx_wait_for 'Enter the Name of'
fx_tmux set-buffer -b fx "$(printf 'Pasted\nq é')"
fx_tmux paste-buffer -p -b fx -t 0
fx_wait_for_row 22 'Pastedq é'
fx_screen_has 'Enter the Name of' || fx_fail "the paste left name entry"
fx_type ' typed'
fx_keys Enter
fx_wait_for 'Select the intervals'
fx_escape
fx_wait_for_row 20 'Select Option -'
fx_keys q
fx_wait_for_row 20 'Select Item type to Modify :-'
fx_keys q
fx_wait_gone 'Select Item type to Modify :-'

fx_keys M-F10
fx_expect_eq "$(fx_wait_for_status)" 0 "exit status after Alt+F10"
fx_screen | grep -qxF "                       Fretolux" || fx_fail "no banner after Alt+F10"
fx_expect_terminal_restored

# With ESCDELAY=1000 a q 0.3 s after Esc is still Alt+Q and quits nothing;
# with the 50 ms default it would be Esc, then q.
FX_ENV=ESCDELAY=1000 fx_run_program
fx_wait_for_row 18 'Help is On '
fx_keys Escape
sleep 0.3
fx_keys q
expect_nothing "Esc and q 0.3 s apart with ESCDELAY=1000"
fx_keys q
fx_expect_eq "$(fx_wait_for_status)" 0 "exit status after q"

fx_pass
