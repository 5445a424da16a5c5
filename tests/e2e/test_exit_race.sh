#!/usr/bin/env bash
# Control bytes typed while the program leaves after q: Ctrl-Z, Ctrl-C,
# Ctrl-\ and others arrive before, during and after the terminal's restore,
# in 200 runs on a pseudo-terminal of their own. No run may crash, stop or be
# killed; each ends with 0 (or 255 when a Ctrl-C came before the banner) and
# the terminal's modes as they were.
# Usage: test_exit_race.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"

cp "$FX_BUILD/library/scalefil" "$FX_BUILD/library/arpegfil" "$FX_BUILD/library/tuningfi" "$FX_RUN/"
start=$SECONDS
result=$(timeout 90 "$FX_BUILD/tests/exit_race" "$FX_BINARY" "$FX_RUN" 200) ||
  fx_fail "exit race: ${result:-200 runs not done within 90 s}"
echo "$result in $((SECONDS - start)) s"
fx_pass
