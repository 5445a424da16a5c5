#!/usr/bin/env bash
# A save that one of the three files would refuse writes none of them: with
# tuningfi, the last file saved, made unwritable after start-up (immutable as
# root, whom no permission bit stops; read-only otherwise), x names it, says
# that no file was saved, and scalefil and arpegfil are as they were. Once
# tuningfi may be written again, x saves the scale added before.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"

library=$FX_WORK/library
mkdir -p "$library"
cp "$FX_BUILD/library/scalefil" "$FX_BUILD/library/arpegfil" "$FX_BUILD/library/tuningfi" "$library/"
for name in scalefil arpegfil tuningfi; do cp "$library/$name" "$FX_WORK/$name.before"; done
if [ "$(id -u)" -eq 0 ]; then
  lock() { chattr +i "$library/tuningfi"; }
  unlock() { chattr -i "$library/tuningfi"; }
  lock 2>/dev/null && unlock ||
    { echo "SKIP: no immutable files here (chattr +i), and root passes every permission check"; exit 77; }
  reason='Operation not permitted.'
else
  lock() { chmod 0444 "$library/tuningfi"; }
  unlock() { chmod 0644 "$library/tuningfi"; }
  reason='Permission denied.'
fi
finish() {
  unlock 2>/dev/null || true
  fx_cleanup
}
trap finish EXIT

fx_start_pane
fx_run_program -L "$library"
fx_wait_for_row 18 'Help is On'
fx_add_root_scale 'Saved Or Not'
fx_keys q
fx_wait_for_row 20 'Select Item type to Modify :-'
lock
fx_keys x
fx_wait_for_row 20 'Save failed: runtime error 005, tuningfi.'
fx_row_has 21 "$reason" || fx_fail "no reason on row 21"
fx_row_has 22 'None of the three files was saved.' || fx_fail "no word on which files were saved"
fx_row_has 23 'Edits kept; save a copy: fretolux-seed --user' || fx_fail "no remedy"
for name in scalefil arpegfil tuningfi; do
  cmp -s "$library/$name" "$FX_WORK/$name.before" || fx_fail "the refused save changed $name"
done

unlock
fx_keys x
fx_wait_gone 'Save failed'
fx_wait_for_row 20 'Select Item type to Modify :-'
fx_keys q
fx_wait_gone 'Select Item type to Modify :-'
fx_keys q
fx_expect_eq "$(fx_wait_for_status)" 0 "exit status after q"
fx_expect_terminal_restored
grep -q 'Saved Or Not' "$library/scalefil" || fx_fail "x again did not save the new scale"
fx_pass
