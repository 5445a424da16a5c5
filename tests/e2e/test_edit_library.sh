#!/usr/bin/env bash
# Adds a scale through the Modify menu with real keys and saves it with x;
# the file on disk holds it byte for byte, and after a restart in the same
# directory it ends the scale list. An edit that is not saved leaves the file.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"

for name in scalefil arpegfil tuningfi; do
  [ -e "$FX_BUILD/library/$name" ] || fx_fail "no shipped library file $FX_BUILD/library/$name"
  cp "$FX_BUILD/library/$name" "$FX_RUN/$name"
done
shipped_bytes=$(stat -c %s "$FX_RUN/scalefil")
[ $((shipped_bytes % 47)) -eq 0 ] || fx_fail "the shipped scalefil is not whole records"
scale_count=$((shipped_bytes / 47))
new_name="E2E Chord Scale"

fx_start_pane
fx_run_program
fx_wait_for_row 18 'Help is On'
fx_start_adding_scale "$new_name"
fx_keys Enter                                # code 1
fx_keys Right Right Right Enter              # code 4
fx_keys Right Right Right Right Enter        # code 8
eighth_marked() { [ "$(fx_cell 24 44)" = "↑" ] && [ "$(fx_cell 24 45)" = X ]; }
fx_wait_until "the arrow beside the mark of code 8" eighth_marked
for column in 17 29 45; do fx_expect_eq "$(fx_cell 24 $column)" X "mark in column $column"; done
fx_keys Right Right Right Right Right Enter  # End Add
fx_save_and_leave_modify
fx_keys q
fx_expect_eq "$(fx_wait_for_status)" 0 "exit status after q"

# The new scale is the last record: length byte, the name padded with zeros,
# count 3, then codes 1, 4, 8 and nine empty slots, all little-endian.
size=$(stat -c %s "$FX_RUN/scalefil")
fx_expect_eq "$size" $((shipped_bytes + 47)) "size of scalefil after saving"
expected=$(
  printf '%02x' "${#new_name}"
  printf '%s' "$new_name" | od -An -tx1 | tr -d ' \n'
  for _ in $(seq $((${#new_name} + 1)) 20); do printf '00'; done
  printf '%s' 0300 0100 0400 0800
  for _ in $(seq 1 9); do printf '0000'; done
)
actual=$(tail -c 47 "$FX_RUN/scalefil" | od -An -tx1 | tr -d ' \n')
fx_expect_eq "$actual" "$expected" "the saved record"
cmp -s -n "$shipped_bytes" "$FX_RUN/scalefil" "$FX_BUILD/library/scalefil" || fx_fail "the shipped scales changed"
cmp -s "$FX_RUN/arpegfil" "$FX_BUILD/library/arpegfil" || fx_fail "arpegfil changed"
cmp -s "$FX_RUN/tuningfi" "$FX_BUILD/library/tuningfi" || fx_fail "tuningfi changed"

# Second run in the same directory: browsing to the end of the scale list
# reaches the new scale, right-justified on the pointer's row.
fx_run_program
fx_wait_for_row 18 'Help is On'
fx_keys s
fx_wait_for_row 1 'Selected item - '
for _ in $(seq 1 "$scale_count"); do fx_keys Down; done
fx_wait_for_row 1 "Selected item - $new_name"
row=$(((scale_count + 1 < 15 ? scale_count + 1 : 15) + 1))
fx_expect_eq "$(fx_cell "$row" 57)" "►" "pointer on the last entry"
fx_row_has "$row" "$(printf '%20s' "$new_name")║" || fx_fail "row $row does not end with the new name"
fx_keys Escape
# A key sent hard on the heels of Esc could be read as one escape sequence.
fx_wait_gone 'Selected item - '

# Deleting a scale and quitting without x leaves the file as it was saved.
cp "$FX_RUN/scalefil" "$FX_WORK/scalefil.saved"
fx_keys m
fx_wait_for_row 20 'Select Item type to Modify :-'
fx_keys s
fx_wait_for_row 20 'Select Option -'
fx_keys d
fx_wait_for_row 1 'Selected item - '
fx_keys Enter
fx_wait_for_row 20 'Are you sure you'
fx_keys y
fx_wait_for_row 20 'Select Option -'
fx_keys q
fx_wait_for_row 20 'Select Item type to Modify :-'
fx_keys q
fx_wait_gone 'Select Item type to Modify :-'
# The deletion holds in memory: the list now starts with the second scale.
second_name=$(dd if="$FX_RUN/scalefil" bs=1 skip=48 count="$(od -An -tu1 -j 47 -N1 "$FX_RUN/scalefil" | tr -d ' ')" 2>/dev/null)
fx_keys s
fx_wait_for_row 1 "Selected item - $second_name"
fx_keys Escape
fx_wait_gone 'Selected item - '
fx_keys q
fx_expect_eq "$(fx_wait_for_status)" 0 "exit status after the second q"
cmp -s "$FX_RUN/scalefil" "$FX_WORK/scalefil.saved" || fx_fail "scalefil changed without x"
fx_pass
