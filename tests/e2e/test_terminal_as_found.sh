#!/usr/bin/env bash
# The terminal as another program or the shell left it: modes left on
# (insert mode, a scroll region with origin mode, automatic margins off,
# attributes) are reset at start, so the screen is the one a clean terminal
# shows; the banner and a start-up report begin at the first column after
# output that ended mid-line, and the start line is neither painted in
# attributes left behind nor erased where the cursor stood at its start; without an alternate screen (TERM=linux) the
# screen is cleared for the banner and Ctrl-C's ^C goes below the last
# screen; a start-up that fails never takes the terminal; a terminal of 80
# by 24 shows the notice that names the size needed and how to end.
# Usage: test_terminal_as_found.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"

cp "$FX_BUILD/library/scalefil" "$FX_BUILD/library/arpegfil" "$FX_BUILD/library/tuningfi" "$FX_RUN/"

# run_after PRINTF_FORMAT [DIR]: clears the pane, prints the bytes (the
# leftover) and starts the program at once in DIR; the status goes to a file.
run_after() {
  local leftover=$1 dir=${2:-$FX_RUN}
  rm -f "$FX_WORK/status"
  fx_type "clear; cd '$dir'; printf '$leftover'; '$FX_BINARY'; echo status=\$? >'$FX_WORK/status'"
  fx_keys Enter
}
status_written() { [ -s "$FX_WORK/status" ]; }
ended_with() {
  fx_wait_until "the program to end" status_written
  fx_expect_eq "$(sed -n 's/^status=//p' "$FX_WORK/status")" "$1" "$2"
}
shown() { fx_screen | sed -e 's/ *$//'; }
pane_modes() {
  fx_tmux display-message -p -t 0 \
    'insert=#{insert_flag} origin=#{origin_flag} wrap=#{wrap_flag} region=#{scroll_region_upper}-#{scroll_region_lower}'
}

# --- Leftover modes: the scale list after s and Down, text and colours, as a
# clean terminal shows it, and the pane's modes while the program runs.
fx_start_pane xterm-256color
run_after ''
fx_wait_for_row 18 'Help is On'
fx_keys s Down
fx_wait_for_row 3 $'\u25ba'
clean_text=$(fx_screen)
clean_colours=$(fx_screen_escapes)
fx_expect_eq "$(pane_modes)" "insert=0 origin=0 wrap=1 region=0-24" "the modes of a clean terminal"
fx_escape
fx_keys q
ended_with 0 "q on a clean terminal"

for leftover in 'insert mode:\033[4h' 'a scroll region with origin mode:\033[5;20r\033[?6h' \
  'automatic margins off:\033[?7l' 'attributes:\033[1;4;5;7;31;42m'; do
  what=${leftover%%:*}
  fx_start_pane xterm-256color
  run_after "${leftover#*:}"
  fx_wait_for_row 18 'Help is On'
  fx_keys s Down
  fx_wait_for_row 3 $'\u25ba'
  fx_expect_eq "$(fx_screen)" "$clean_text" "the scale list after $what"
  fx_expect_eq "$(fx_screen_escapes)" "$clean_colours" "the colours of the scale list after $what"
  fx_expect_eq "$(pane_modes)" "insert=0 origin=0 wrap=1 region=0-24" "the modes after $what"
  fx_escape
  fx_keys q
  ended_with 0 "q after $what"
done

# --- Output that ended mid-line: the banner and the reports start at column 1.
empty=$FX_WORK/empty
fifo=$FX_WORK/fifo
mkdir -p "$empty" "$fifo"
cp "$FX_BUILD/library/arpegfil" "$FX_BUILD/library/tuningfi" "$fifo/"
mkfifo "$fifo/scalefil"
fx_start_pane
run_after 'abc'
fx_wait_for_row 18 'Help is On'
fx_keys q
ended_with 0 "q after abc"
[[ $(shown) == "abc"$'\n'"                       Fretolux"$'\n'"                             Version 2.1"$'\n'* ]] ||
  fx_fail "the banner does not start on the line after abc"
for case in "$empty:2:Runtime error 002 at LoadLibrary:scalefil:open." \
  "$fifo:162:Runtime error 162 at LoadLibrary:scalefil:open."; do
  IFS=: read -r dir status report <<<"$case"
  fx_start_pane
  run_after 'abc' "$dir"
  ended_with "$status" "the status in $dir"
  [[ $(shown) == "abc"$'\n'"$report"$'\n'* ]] || fx_fail "\"$report\" does not start on the line after abc"
done

# --- The line the program starts on: attributes another program left paint
# none of it, and text at the cursor in the first column stays (the
# terminal says where its cursor is, so no spaces are written to find out).
fx_start_pane
run_after '\033[1;31;44m'
fx_wait_for_row 18 'Help is On'
fx_keys q
ended_with 0 "q after a blue background was left"
for column in 1 60 80; do
  fx_expect_eq "$(fx_style_at 1 $column)" "fg=default bg=default" "the start line at column $column"
done
fx_start_pane
run_after 'progress 50%%\r'
fx_wait_for_row 18 'Help is On'
fx_keys C-c
ended_with 255 "Ctrl-C after a line ending in a carriage return"
fx_expect_eq "$(fx_row 1 | sed 's/ *$//')" "^Cogress 50%" "the line the cursor stood at the start of"

# --- A start-up that fails never takes the terminal: none of full-screen
# mode's bytes (alternate screen, bracketed paste, the resets) reach it, and
# insert mode left on stays on (the report is written in it, as any program
# would write it).
fx_start_pane xterm-256color
fx_tmux pipe-pane -o -t 0 "cat >'$FX_WORK/output'"
run_after '\033[4h' "$empty"
ended_with 2 "the status without a library"
fx_tmux pipe-pane -t 0
# What the pane got up to the report's last line: the shell's echo, the
# leftover, and the program's output; the next prompt's own modes come after.
awk '/--library DIR/ { exit } { print }' "$FX_WORK/output" >"$FX_WORK/program-output"
grep -q 'Runtime error 002' "$FX_WORK/program-output" || fx_fail "no report in the pane's output"
for sequence in '\033[?1049h' '\033[?2004h' '\033[1;25r' '\033[4l'; do
  ! grep -qF "$(printf "$sequence")" "$FX_WORK/program-output" ||
    fx_fail "a failed start-up wrote $sequence: $(od -c "$FX_WORK/program-output" | head -n 20)"
done
fx_expect_eq "$(fx_tmux display-message -p -t 0 '#{insert_flag} #{alternate_on}')" "1 0" \
  "insert mode after a failed start-up"

# --- No alternate screen: q clears the screen before the banner; after
# Ctrl-C the last screen stays whole above ^C.
fx_start_pane linux
run_after ''
fx_wait_for_row 18 'Help is On'
fx_keys q
ended_with 0 "q on TERM=linux"
[[ $(shown) == "                       Fretolux"$'\n'"                             Version 2.1"$'\n'* ]] ||
  fx_fail "the banner on TERM=linux is not alone at the top of a cleared screen"
fx_screen_lacks $'\u2550' || fx_fail "a frame of the last screen is left on TERM=linux"
fx_start_pane linux
run_after ''
fx_wait_for_row 18 'Help is On'
fx_keys C-c
ended_with 255 "Ctrl-C on TERM=linux"
bottom=$'\u255a'$(printf '\u2550%.0s' $(seq 77))$'\u255d'
shown | grep -qx -- "$bottom" || fx_fail "the last screen's bottom border is not whole after Ctrl-C"
shown | grep -A1 -x -- "$bottom" | tail -n 1 | grep -qx '\^C' || fx_fail "^C is not on the line below the last screen"

# --- Started at 80 by 24: the notice alone, naming the size and Ctrl-C.
fx_start_pane
fx_tmux resize-window -t 0 -x 80 -y 24
run_after ''
fx_wait_for 'Ctrl-C ends the program.'
fx_expect_eq "$(fx_row 1 | sed 's/ *$//')" \
  "Please make this terminal at least 80 columns by 25 rows (it is 80 by 24)." "the notice at 80 by 24"
fx_expect_eq "$(fx_row 2 | sed 's/ *$//')" "Ctrl-C ends the program." "the notice's way out"
fx_keys q  # ignored at the notice
fx_keys C-c
ended_with 255 "Ctrl-C at the notice"
fx_pass
