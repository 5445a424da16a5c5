#!/usr/bin/env bash
# A save that fails keeps the edits: on a full disk (a tiny tmpfs, as root)
# or, where mounting is not allowed, over a scale file made read-only after
# start-up, x shows why inside the Modify box and the menu stays; once the
# cause is put right, x again saves the scale added before.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"

tiny=$FX_WORK/tiny
mkdir -p "$tiny"
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=32k,mode=0755 tmpfs "$tiny" 2>/dev/null; then
  way=full-disk
else
  way=read-only
  echo "cannot mount a tmpfs here: a read-only scalefil stands in for a full disk"
fi
finish() {
  fx_tmux kill-server 2>/dev/null || true
  [ "$way" = full-disk ] && { umount "$tiny" 2>/dev/null || { sleep 0.3; umount -l "$tiny"; }; }
  fx_cleanup
}
trap finish EXIT

# 87 scales fill one 4 KiB page to 4089 bytes: the 88th needs a second page.
for _ in $(seq 1 87); do head -c 47 "$FX_BUILD/library/scalefil"; done >"$tiny/scalefil"
cp "$FX_BUILD/library/arpegfil" "$FX_BUILD/library/tuningfi" "$tiny/"
cp "$tiny/scalefil" "$FX_WORK/scalefil.before"

fx_start_pane screen "$tiny"
fx_run_program
fx_wait_for_row 18 'Help is On'
fx_add_root_scale 'Kept In Memory'
fx_keys q
fx_wait_for_row 20 'Select Item type to Modify :-'

if [ "$way" = full-disk ]; then
  fx_bounded "dd to fill the small disk" dd if=/dev/zero of="$tiny/filler" bs=4096 2>/dev/null || true
  notice='Save failed: runtime error 101, scalefil.'
  reason='No space left on device.'
  remedy='Edits kept; fix that and press x again, or q.'
else
  chmod 0444 "$tiny/scalefil"
  notice='Save failed: runtime error 005, scalefil.'
  reason='Permission denied.'
  remedy='Edits kept; save a copy: fretolux-seed --user'
fi
fx_keys x
fx_wait_for_row 20 "$notice"
fx_row_has 21 "$reason" || fx_fail "no reason on row 21"
fx_row_has 22 'None of the three files was saved.' || fx_fail "no word on which files were saved"
fx_row_has 23 "$remedy" || fx_fail "no remedy"
fx_row_has 20 '║Select Item type to Modify :-' || fx_fail "the menu is gone"
fx_row_has 24 'q  Quit from Modify       x   Save Modifications' || fx_fail "the menu is gone"
fx_expect_eq "$(fx_cell 20 79)" "║" "the notice stays inside the box"
cmp -s "$tiny/scalefil" "$FX_WORK/scalefil.before" || fx_fail "the failed save changed scalefil"

if [ "$way" = full-disk ]; then rm -f "$tiny/filler"; else chmod 0644 "$tiny/scalefil"; fi
fx_keys x
fx_wait_gone 'Save failed'
fx_wait_for_row 20 'Select Item type to Modify :-'
fx_keys q
fx_wait_gone 'Select Item type to Modify :-'
fx_keys q
fx_expect_eq "$(fx_wait_for_status)" 0 "exit status after q"
fx_expect_terminal_restored

fx_expect_eq "$(stat -c %s "$tiny/scalefil")" $((88 * 47)) "scalefil after the second x"
cmp -s -n $((87 * 47)) "$tiny/scalefil" "$FX_WORK/scalefil.before" || fx_fail "the old scales changed"
[ "$(dd if="$tiny/scalefil" bs=1 skip=$((87 * 47 + 1)) count=14 2>/dev/null)" = 'Kept In Memory' ] ||
  fx_fail "the new scale is not the last record"
leftover=$(find "$tiny" -name '.scalefil.*')
[ -z "$leftover" ] || fx_fail "temporary files left: $leftover"
fx_pass
