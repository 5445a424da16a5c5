#!/usr/bin/env bash
# Up sent as Esc and then "[A" 10 ms later, the Esc read with the x that
# starts a slow save (every fsync 100 ms longer) and the rest only after it:
# the rest counts as arriving with the Esc, since the program was not
# watching meanwhile, so Up is read, which does nothing in the Modify menu,
# and never Esc, [ and A, which would open the arpeggio list. Three rounds.
# Usage: test_keys_after_a_slow_save.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"

slow=$FX_BUILD/tests/libslow_fsync.so
[ -f "$slow" ] || fx_fail "no $slow"
cp "$FX_BUILD/library/scalefil" "$FX_BUILD/library/arpegfil" "$FX_BUILD/library/tuningfi" "$FX_RUN/"
fx_start_pane
FX_ENV="LD_PRELOAD=$slow" fx_run_program
fx_wait_for_row 18 'Help is On '
fx_keys m
fx_wait_for_row 20 'Select Item type to Modify :-'
for round in 1 2 3; do
  fx_tmux send-keys -t 0 -H 78 1b
  sleep 0.01
  fx_tmux send-keys -t 0 -H 5b 41
  # The save takes a second or more; then the menu stands, or the list is up.
  sleep 2
  fx_screen_has 'Select Option -' && fx_fail "round $round: Up after a slow save was read as Esc [ A"
  fx_wait_for_row 20 'Select Item type to Modify :-'
done
fx_keys q
fx_wait_gone 'Select Item type to Modify :-'
fx_keys q
fx_expect_eq "$(fx_wait_for_status)" 0 "the program's status"
fx_pass
