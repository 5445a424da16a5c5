#!/usr/bin/env bash
# Resizes while the program is in use: below 80 by 25 (narrower, shorter or
# both) it shows its notice and takes no keys; back at 80 by 25 the screen is
# repainted exactly as it was, glyphs and colours, and the program goes on
# where it was: on the main screen, in a browser, in the Modify menu under a
# help panel, typing a name, in the interval picker and while a run plays.
# Usage: test_resize.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"

cp "$FX_BUILD/library/scalefil" "$FX_BUILD/library/arpegfil" "$FX_BUILD/library/tuningfi" "$FX_RUN/"

resizes=0
screen_is() { [ "$(fx_screen)" = "$1" ]; }
# shrink_and_restore WHAT: the screen before, a round of sizes, the same screen after each.
shrink_and_restore() {
  local what=$1 before before_colours size
  before=$(fx_screen)
  before_colours=$(fx_screen_escapes)
  for size in 79x25 80x24 60x20 20x5 100x40; do
    fx_tmux resize-window -t 0 -x "${size%x*}" -y "${size#*x}"
    if [ "$size" != 100x40 ]; then
      fx_wait_for "Please make"
      fx_type "sq"  # typed at the notice: dropped
      sleep 0.1     # read while the notice shows, before the size comes back
    fi
    fx_tmux resize-window -t 0 -x 80 -y 25
    fx_wait_until "the screen of $what back after $size" screen_is "$before"
    fx_expect_eq "$(fx_screen_escapes)" "$before_colours" "colours of $what after $size"
    resizes=$((resizes + 1))
  done
  # Several resizes in a burst, faster than the program can paint.
  for size in 70x25 80x10 30x30 50x12; do
    fx_tmux resize-window -t 0 -x "${size%x*}" -y "${size#*x}"
  done
  fx_tmux resize-window -t 0 -x 80 -y 25
  fx_wait_until "the screen of $what back after a burst" screen_is "$before"
  resizes=$((resizes + 5))
}

fx_start_pane
fx_run_program
fx_wait_for_row 18 'Help is On '
shrink_and_restore "the main screen"

# The scale browser: the pointer still moves afterwards.
fx_keys s
fx_wait_for 'Selected item - '
fx_keys Down
fx_wait_for_row 3 $'\u25ba'
shrink_and_restore "the scale browser"
fx_keys Down
fx_wait_for_row 4 $'\u25ba'
fx_keys Enter
fx_wait_for_row 21 'Set current scale'

# The Modify menu with its list-edit menu and the help panel for add.
fx_keys m s a
fx_wait_for 'Enter the Name of'
fx_type 'Resiz'
fx_wait_for_row 22 'Resiz'
shrink_and_restore "name entry"
fx_type 'ed'
fx_keys Enter
fx_wait_for 'Select the intervals'
fx_keys Right Right Enter
fx_wait_for_row 24 'X'
shrink_and_restore "the interval picker"
fx_escape
fx_keys q q
fx_wait_for_row 21 'Set current scale'

# A run of tones: the program waits out each one and repaints at the end.
fx_keys p
fx_tmux resize-window -t 0 -x 50 -y 20
fx_wait_for "Please make"
fx_tmux resize-window -t 0 -x 80 -y 25
fx_wait_for_row 21 'Set current scale'
fx_keys q
fx_expect_eq "$(fx_wait_for_status)" 0 "exit status after the resizes"
fx_expect_terminal_restored
echo "resizes tried: $resizes"
fx_pass
