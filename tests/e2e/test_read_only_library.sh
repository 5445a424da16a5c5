#!/usr/bin/env bash
# A library that may be read but not written (the shipped one, another
# user's): the program starts on it, the lists can be browsed and edited, and
# x says why it cannot save and how to get a copy that saves, keeping the
# edits. As root the files are made
# immutable (chattr +i), which binds root too; otherwise read-only (0444).
# Usage: test_read_only_library.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"

library=$FX_WORK/read-only
mkdir -p "$library"
cp "$FX_BUILD/library/scalefil" "$FX_BUILD/library/arpegfil" "$FX_BUILD/library/tuningfi" "$library/"
cp "$library/scalefil" "$FX_WORK/scalefil.before"
if [ "$(id -u)" -eq 0 ]; then
  chattr +i "$library/scalefil" "$library/arpegfil" "$library/tuningfi" 2>/dev/null ||
    { echo "SKIP: no immutable files here (chattr +i), and root passes every permission check"; exit 77; }
  reason='Operation not permitted.'
else
  chmod 0444 "$library/scalefil" "$library/arpegfil" "$library/tuningfi"
  reason='Permission denied.'
fi
finish() {
  chattr -i "$library/scalefil" "$library/arpegfil" "$library/tuningfi" 2>/dev/null || true
  fx_cleanup
}
trap finish EXIT

fx_start_pane
fx_run_program -L "$library"
fx_wait_for_row 18 'Help is On'
fx_add_root_scale 'Kept In Memory'
fx_keys q
fx_wait_for_row 20 'Select Item type to Modify :-'
fx_keys x
fx_wait_for_row 20 'Save failed: runtime error 005, scalefil.'
fx_row_has 21 "$reason" || fx_fail "no reason on row 21"
fx_row_has 22 'None of the three files was saved.' || fx_fail "no word on which files were saved"
fx_row_has 23 'Edits kept; save a copy: fretolux-seed --user' || fx_fail "no way to a copy that saves"
fx_keys q
fx_wait_gone 'Select Item type to Modify :-'
fx_keys q
fx_expect_eq "$(fx_wait_for_status)" 0 "exit status after q"
fx_expect_terminal_restored
cmp -s "$library/scalefil" "$FX_WORK/scalefil.before" || fx_fail "the read-only scalefil changed"
fx_pass
