#!/usr/bin/env bash
# Terminal input that is no key never acts as one, through a real pty: each
# case holds a q that would quit. After each, t must still open the tuning
# list, which shows both that the program read everything sent before it and
# that nothing quit it.
# Usage: test_input_never_keys.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"

cp "$FX_BUILD/library/scalefil" "$FX_BUILD/library/arpegfil" "$FX_BUILD/library/tuningfi" "$FX_RUN/"
fx_start_pane
fx_run_program
fx_wait_for_row 18 'Help is On '

# fx_send_hex BYTES: raw bytes into the pane, given as a string of hex pairs
# (sent 500 at a time: tmux takes commands of a bounded length).
fx_send_hex() {
  local hex=$1 pairs=() i
  for ((i = 0; i < ${#hex}; i += 2)); do
    pairs+=("${hex:i:2}")
    if [ ${#pairs[@]} -eq 500 ]; then
      fx_tmux send-keys -t 0 -H "${pairs[@]}"
      pairs=()
    fi
  done
  [ ${#pairs[@]} -eq 0 ] || fx_tmux send-keys -t 0 -H "${pairs[@]}"
}

still_reading_keys() {
  fx_program_ended && fx_fail "the program ended after $1"
  fx_keys t
  fx_wait_for 'Selected Tuning - '
  fx_program_ended && fx_fail "the program ended after $1"
  fx_escape
  fx_wait_gone 'Selected Tuning - '
}

# An OSC title of 6000 bytes, all of them q.
body=$(printf '71%.0s' $(seq 6000))
fx_send_hex "1b5d303b${body}07"
still_reading_keys "an OSC string of 6000 q"

# A DCS string with a pause of 1.5 s in it.
fx_send_hex 1b50717171
sleep 1.5
fx_send_hex 71711b5c
still_reading_keys "a DCS string that paused"

# A paste whose start is split after its [ for 300 ms.
fx_send_hex 1b5b
sleep 0.3
fx_send_hex 3230307e711b5b3230317e
still_reading_keys "a paste whose start was split"

# A mouse report in the X10 encoding with NUL and control coordinates.
fx_send_hex 1b5b4d000371
still_reading_keys "a mouse report with a NUL coordinate"

# OSC and a paste through C1 introducers, 8-bit and in UTF-8.
fx_send_hex 9d303b7107
fx_send_hex c29d303b71c29c
fx_send_hex 9b3230307e719b3230317e
still_reading_keys "strings and a paste with C1 introducers"

fx_keys q
fx_expect_eq "$(fx_wait_for_status)" 0 "the exit status after q"
fx_pass
