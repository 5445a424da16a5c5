#!/usr/bin/env bash
# The program in a real terminal: the main screen's frame glyphs and colours,
# F1 and the colour schemes, every way out (q, PgDn, Ctrl-C, signals) with its
# status and the terminal's modes put back, a resize, a terminal without
# colours, a locale without the glyphs, and starting without a terminal.
# Usage: test_foundation.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"

inverse="fg=30 bg=47"  # black on light grey
normal="fg=37 bg=40"   # light grey on black

start_main_screen() {
  fx_run_program
  fx_wait_for_row 18 'Help is'
}

expect_ended() {  # STATUS WHAT
  fx_wait_for_end
  fx_expect_eq "$(fx_status)" "$1" "exit status after $2"
  fx_expect_terminal_restored
}

# --- Without a terminal: one line on stderr, status 1, nothing else.
status=0
fx_bounded "the program without a terminal" "$FX_BINARY" </dev/null >"$FX_WORK/out" 2>"$FX_WORK/err" || status=$?
fx_expect_eq "$status" 1 "status without a terminal"
fx_expect_eq "$(cat "$FX_WORK/err")" \
  "fretolux: needs an interactive terminal (standard input and output must be a terminal)" "stderr without a terminal"
[ ! -s "$FX_WORK/out" ] || fx_fail "output without a terminal: $(od -c "$FX_WORK/out" | head -n 3)"

fx_start_pane

fx_type "ulimit -c 0"  # the crash below leaves no core file behind
fx_keys Enter

# Standard output redirected, and terminals ncurses cannot drive: the same
# plain refusal on stderr and status 1.
for case in "stdout:" "term:TERM=fretolux-no-such-terminal" "term:TERM=dumb" "term:-u TERM"; do
  rm -f "$FX_WORK/status" "$FX_WORK/out"
  if [ "${case%%:*}" = stdout ]; then
    fx_type "clear; '$FX_BINARY' >'$FX_WORK/out' 2>'$FX_WORK/err'; echo status=\$? >'$FX_WORK/status'"
  else
    fx_type "clear; env ${case#*:} '$FX_BINARY' 2>'$FX_WORK/err'; echo status=\$? >'$FX_WORK/status'"
  fi
  fx_keys Enter
  fx_wait_until "the refusal ($case)" test -s "$FX_WORK/status"
  fx_expect_eq "$(cat "$FX_WORK/status")" "status=1" "status ($case)"
  [ "$(wc -l <"$FX_WORK/err")" -eq 1 ] && grep -q '^fretolux: ' "$FX_WORK/err" ||
    fx_fail "not one plain line on stderr ($case): $(cat "$FX_WORK/err")"
  [ ! -s "$FX_WORK/out" ] || fx_fail "output written ($case)"
done

# --- The main screen: frame glyphs, help indicator, colours; F1, i, I; q.
start_main_screen
row19=$(fx_row 19)
fx_expect_eq "${row19:0:1}${row19:1:1}${row19:78:1}" "╔═╗" "row 19's corners"
fx_expect_eq "${row19:79:1}" " " "column 80 of row 19"
fx_expect_eq "$(fx_cell 25 1)$(fx_cell 25 40)$(fx_cell 25 79)" "╚═╝" "row 25's corners"
for row in 20 21 22 23 24; do
  fx_expect_eq "$(fx_cell $row 1)$(fx_cell $row 79)" "║║" "row $row's sides"
done
row18=$(fx_row 18)
fx_expect_eq "${row18:55:11}" "Help is On " "help indicator at column 56"
fx_expect_eq "$(fx_style_at 18 56)" "$inverse" "colours of the help indicator"
fx_expect_eq "$(fx_style_at 21 3)" "$inverse" "colours inside the menu box"

fx_keys F1
fx_wait_for_row 18 'Help is Off'
fx_keys F1
fx_wait_for_row 18 'Help is On '
fx_keys i
fx_wait_until "light grey on black" test "$(fx_style_at 18 56)" = "$normal"
fx_expect_eq "$(fx_style_at 19 1)" "$normal" "the frame after i"
fx_keys I
fx_wait_until "black on light grey" test "$(fx_style_at 18 56)" = "$inverse"
fx_keys q
expect_ended 0 q
screen=$(fx_screen)
grep -qxF "                       Fretolux" <<<"$screen" || fx_fail "no title line of the banner"
grep -qxF "                             Version 2.1     " <<<"$screen" || fx_fail "no version line of the banner"

# --- A key without a character: PgDn is read as 0 then "Q" and quits.
start_main_screen
fx_keys NPage
expect_ended 0 PgDn

# --- Ctrl-C typed, and SIGINT from another process: "^C", status 255.
start_main_screen
fx_keys C-c
expect_ended 255 Ctrl-C
fx_screen | grep -qx '\^C' || fx_fail "no ^C left in the shell after Ctrl-C"

start_main_screen
kill -INT "$(fx_program_pid)"
expect_ended 255 SIGINT
fx_screen | grep -qx '\^C' || fx_fail "no ^C left in the shell after SIGINT"

# --- Signals that end it: the terminal is put back either way.
for case in TERM:143 HUP:129 SEGV:139; do
  start_main_screen
  kill -"${case%:*}" "$(fx_program_pid)"
  expect_ended "${case#*:}" "SIG${case%:*}"
done

# --- A resize below 80 by 25 shows a notice; back at full size all returns.
start_main_screen
fx_tmux resize-window -t 0 -x 60 -y 20
fx_wait_for "at least 80 columns by 25 rows"
fx_keys q  # typed at the notice: ignored
fx_tmux resize-window -t 0 -x 80 -y 25
fx_wait_for_row 18 'Help is On '
fx_expect_eq "$(fx_cell 19 1)$(fx_cell 19 79)" "╔╗" "frame repainted after the resize"
fx_keys q
expect_ended 0 "q after a resize"

start_main_screen
fx_tmux resize-window -t 0 -x 79 -y 25
fx_wait_for "at least 80 columns by 25 rows"
fx_keys C-c
expect_ended 255 "Ctrl-C at the size notice"
fx_tmux resize-window -t 0 -x 80 -y 25

# --- A terminal without colours: the schemes as reverse and normal video.
FX_ENV="TERM=vt100" start_main_screen
fx_expect_eq "$(fx_style_at 18 56)" "fg=default bg=default reverse" "inverse scheme without colours"
fx_keys i
fx_wait_until "normal video" test "$(fx_style_at 18 56)" = "fg=default bg=default"
fx_keys q
expect_ended 0 "q without colours"

# --- A locale without the glyphs: ASCII stand-ins on screen and in the banner.
FX_ENV="LANG=C LC_ALL=C" start_main_screen
fx_expect_eq "$(fx_cell 19 1)$(fx_cell 19 2)$(fx_cell 19 79)$(fx_cell 20 1)" "+-+|" "frame in ASCII"
fx_keys q
expect_ended 0 "q in the C locale"

fx_pass
