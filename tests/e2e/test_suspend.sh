#!/usr/bin/env bash
# Suspending and resuming, as a shell's job control does it: Ctrl-Z, a
# SIGTSTP from another process and a SIGSTOP each stop the program; while it
# is stopped the shell has its normal screen, the cursor and (for Ctrl-Z and
# SIGTSTP, which the program sees coming) the terminal's modes back; after fg
# the program's last screen is there again exactly, colours and cursor
# included, and it goes on reading keys.
# Usage: test_suspend.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"

cp "$FX_BUILD/library/scalefil" "$FX_BUILD/library/arpegfil" "$FX_BUILD/library/tuningfi" "$FX_RUN/"
fx_start_pane
# The program as a job of its own in the interactive shell.
fx_type "clear; stty -g >'$FX_WORK/stty.before'"
fx_keys Enter
fx_wait_until "the modes to be saved" test -s "$FX_WORK/stty.before"
fx_type "'$FX_BINARY'"
fx_keys Enter
fx_wait_for_row 18 'Help is On '

# A screen that is not the first one: the key C#, flat note names, the scale
# list open with its pointer moved.
fx_keys k Right Enter
fx_wait_for_row 20 'C#'
fx_keys c
fx_wait_for_row 20 'Db'
fx_keys s
fx_wait_for 'Selected item - '
fx_keys Down Down
fx_wait_for_row 4 '►'
sleep 0.2
screen_before=$(fx_screen_escapes)
cursor_before=$(fx_tmux display-message -p -t 0 '#{cursor_x},#{cursor_y}')

same_screen() { [ "$(fx_screen_escapes)" = "$screen_before" ]; }

# suspend CASE RESTORES ACTION...: ACTION stops the program; RESTORES says
# whether the program put the terminal back itself first.
round=0
suspend() {
  local what=$1 restores=$2
  shift 2
  round=$((round + 1))
  "$@"
  fx_wait_until "the shell to report the stop ($what)" fx_screen_has "Stopped"
  if [ "$restores" = yes ]; then
    fx_expect_eq "$(fx_tmux display-message -p -t 0 '#{alternate_on} #{cursor_flag}')" "0 1" \
      "alternate screen and cursor while stopped by $what"
    rm -f "$FX_WORK/stty.stopped"
    fx_type "stty -g >'$FX_WORK/stty.stopped'"
    fx_keys Enter
    fx_wait_until "the modes while stopped ($what)" test -s "$FX_WORK/stty.stopped"
    cmp -s "$FX_WORK/stty.before" "$FX_WORK/stty.stopped" ||
      fx_fail "terminal modes while stopped by $what: $(cat "$FX_WORK/stty.stopped")"
  fi
  fx_type "clear; fg"
  fx_keys Enter
  fx_wait_until "the last screen again after $what and fg" same_screen
  fx_expect_eq "$(fx_tmux display-message -p -t 0 '#{cursor_x},#{cursor_y}')" "$cursor_before" \
    "the cursor after $what and fg"
}

suspend Ctrl-Z yes fx_keys C-z
suspend "SIGTSTP from another process" yes kill -TSTP "$(fx_program_pid)"
suspend SIGSTOP no kill -STOP "$(fx_program_pid)"

# Still reading keys: the pointer moves, Esc leaves the list, q quits.
fx_keys Down
fx_wait_for_row 5 '►'
fx_escape
fx_wait_gone 'Selected item - '
fx_keys q
fx_wait_for "Version 2.1"
fx_type "echo status=\$? >'$FX_WORK/status'; stty -g >'$FX_WORK/stty.after'"
fx_keys Enter
fx_wait_until "the status" test -s "$FX_WORK/stty.after"
fx_expect_eq "$(sed -n 's/^status=//p' "$FX_WORK/status")" 0 "exit status after the suspensions"
fx_expect_terminal_restored
echo "suspensions tried: $round"
fx_pass
