#!/usr/bin/env bash
# Browses the shipped scale list with the real cursor keys and picks an entry
# with Enter: the notes line then names the scale under the pointer.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"

for name in scalefil arpegfil tuningfi; do
  [ -e "$FX_BUILD/library/$name" ] || fx_fail "no shipped library file $FX_BUILD/library/$name"
  cp "$FX_BUILD/library/$name" "$FX_RUN/$name"
done
scale_bytes=$(stat -c %s "$FX_RUN/scalefil")
[ $((scale_bytes / 47)) -ge 4 ] || fx_fail "the shipped scale list has fewer than four entries"

# The name of scale N as the file holds it: a length byte, then the characters.
scale_name() {
  local offset=$((($1 - 1) * 47)) length
  length=$(od -An -tu1 -j "$offset" -N1 "$FX_RUN/scalefil" | tr -d ' ')
  dd if="$FX_RUN/scalefil" bs=1 skip=$((offset + 1)) count="$length" 2>/dev/null
}
second=$(scale_name 2)
third=$(scale_name 3)
fourth=$(scale_name 4)

fx_start_pane
fx_run_program
fx_wait_for_row 18 'Help is On'

fx_keys s
fx_wait_for_row 1 "Selected item - $(scale_name 1)"
fx_expect_eq "$(fx_cell 2 57)" "►" "pointer beside the first entry"

fx_keys Down
fx_wait_for_row 1 "Selected item - $second"
fx_keys Down
fx_wait_for_row 1 "Selected item - $third"
fx_expect_eq "$(fx_cell 4 57)" "►" "pointer beside the third entry"
fx_expect_eq "$(fx_cell 2 57)" " " "no pointer left beside the first entry"

# One step too far and back again.
fx_keys Down
fx_wait_for_row 1 "Selected item - $fourth"
fx_keys Up
fx_wait_for_row 1 "Selected item - $third"
fx_expect_eq "$(fx_cell 4 57)" "►" "pointer back beside the third entry"

fx_keys Enter
fx_wait_for_row 20 "The notes of C $third are "
fx_wait_gone "Selected item - "
fx_expect_eq "$(fx_cell 1 58)" " " "list box cleared"

fx_keys q
status=$(fx_wait_for_status)
fx_expect_eq "$status" 0 "exit status after q"
fx_pass
