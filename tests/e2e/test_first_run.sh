#!/usr/bin/env bash
# The first run of an installed program, in the home folder: nothing chose a
# library and the current directory holds none of its files. It starts on
# the per-user library where there is one, else on the shipped one, which
# can be browsed and edited but is never written: x says so and names
# `fretolux-seed --user`. A folder with some of the files is a damaged
# library and still stops with error 002.
# Usage: test_first_run.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"

fx_install_command fretolux /usr
FX_BINARY=$FX_STAGED/bin/fretolux
shipped=$FX_STAGED/share/fretolux
(cd "$shipped" && sha256sum scalefil arpegfil tuningfi) >"$FX_WORK/shipped.sums"
home=$FX_WORK/home-folder
mkdir -p "$home"
first_scale="The notes of C Major are"

# No per-user library: the shipped one, never written, even by root.
fx_start_pane screen "$home"
fx_run_program
fx_wait_for_row 18 'Help is On'
fx_row_has 20 "$first_scale" || fx_fail "the shipped library's first scale is not shown"
fx_add_root_scale 'Kept In Memory'
fx_keys q
fx_wait_for_row 20 'Select Item type to Modify :-'
fx_keys x
fx_wait_for_row 20 'Save failed: runtime error 005, scalefil.'
fx_row_has 21 'The shipped library is never written.' || fx_fail "no reason for the refused save"
fx_row_has 22 'None of the three files was saved.' || fx_fail "no word on the files"
fx_row_has 23 'Edits kept; a copy saves: fretolux-seed --user' || fx_fail "no way to a copy that saves"
fx_keys q
fx_wait_gone 'Select Item type to Modify :-'
fx_keys q
fx_expect_eq "$(fx_wait_for_status)" 0 "exit status on the shipped library"
(cd "$shipped" && sha256sum -c --quiet "$FX_WORK/shipped.sums") || fx_fail "the shipped library changed"
[ -z "$(ls -A "$home")" ] || fx_fail "the first run wrote into the home folder: $(ls -A "$home")"

# A per-user library (its scales are the shipped arpeggios, to tell it apart).
user=$FX_HOME/.local/share/fretolux
mkdir -p "$user"
cp "$shipped/arpegfil" "$user/scalefil"
cp "$shipped/arpegfil" "$shipped/tuningfi" "$user/"
fx_start_pane screen "$home"
fx_run_program
fx_wait_for_row 18 'Help is On'
fx_row_has 20 "$first_scale" && fx_fail "the per-user library was passed over"
fx_row_has 20 "The notes of C $("$FX_BUILD/library/tool/fretolux-library" print items "$user/scalefil" | sed -e '/^#/d' -e 's/ *[:=].*//' | head -n 1)" ||
  fx_fail "not the per-user library's first scale"
fx_keys q
fx_expect_eq "$(fx_wait_for_status)" 0 "exit status on the per-user library"

# Some of the files here: the damaged library is reported, not passed over.
cp "$shipped/tuningfi" "$home/"
fx_start_pane screen "$home"
fx_run_program
fx_expect_eq "$(fx_wait_for_status)" 2 "exit status with one library file here"
fx_screen_has 'Runtime error 002 at LoadLibrary:scalefil:open.' || fx_fail "no error 002 for the damaged library"
fx_pass
