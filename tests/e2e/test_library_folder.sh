#!/usr/bin/env bash
# The library in a folder of its own: fretolux -L DIR started elsewhere reads
# DIR and saves its edits there; FRETOLUX_LIBRARY does the same unless an
# option says otherwise; fretolux-seed --user fills the per-user folder of a
# private HOME and fretolux -u runs on it from anywhere.
# Usage: test_library_folder.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"

# The current directory ($FX_RUN) holds three empty files: a run that reads
# it shows no scale name, a run on the shipped library shows its first one.
first_scale=$(grep -v -e '^[[:space:]]*#' -e '^[[:space:]]*$' \
  "$(dirname "${BASH_SOURCE[0]}")/../../library/data/scales.txt" | head -n 1 | sed -E 's/[[:space:]]*[:=].*//')
[ -n "$first_scale" ] || fx_fail "no first scale in the shipped text"
shipped_notes="The notes of C $first_scale are "

# A prefix as make install lays it out, so the seed script finds the
# shipped library beside its bin folder.
prefix=$FX_WORK/prefix
mkdir -p "$prefix/bin" "$prefix/share/fretolux"
cp "$(dirname "${BASH_SOURCE[0]}")/../../tools/fretolux-seed" "$prefix/bin/"
for name in scalefil arpegfil tuningfi; do cp "$FX_BUILD/library/$name" "$prefix/share/fretolux/"; done

expect_shipped_screen() {  # WHAT
  fx_wait_for_row 18 'Help is On'
  fx_row_has 20 "$shipped_notes" || fx_fail "$1: row 20 does not show the shipped first scale"
}

quit() {  # WHAT
  fx_keys q
  fx_expect_eq "$(fx_wait_for_status)" 0 "exit status after q ($1)"
  fx_expect_terminal_restored
}

# --- -L DIR from another folder, with an edit saved into DIR.
library="$FX_WORK/my library"  # a space in the path, as users have them
"$prefix/bin/fretolux-seed" "$library" >"$FX_WORK/seed.out" || fx_fail "fretolux-seed DIR failed"
fx_expect_eq "$(tail -n 1 "$FX_WORK/seed.out")" "Start Fretolux on this library with: fretolux -L '$library'" \
  "the seed script's last line"
shipped_bytes=$(stat -c %s "$library/scalefil")
fx_start_pane
fx_run_program -L "$library"
expect_shipped_screen "-L DIR"
fx_add_root_scale "Folder Scale"
fx_save_and_leave_modify
quit "-L DIR"
fx_expect_eq "$(stat -c %s "$library/scalefil")" $((shipped_bytes + 47)) "scalefil in DIR after saving"
fx_expect_eq "$(tail -c 47 "$library/scalefil" | head -c 13 | od -An -tx1)" \
  "$(printf '\014Folder Scale' | od -An -tx1)" "the saved record's length and name"
for name in scalefil arpegfil tuningfi; do
  [ ! -s "$FX_RUN/$name" ] || fx_fail "the current directory's $name changed"
done
[ -z "$(find "$FX_RUN" -newer "$FX_WORK/seed.out" -mindepth 1)" ] || fx_fail "the run wrote into the current directory"
# Relative to where it is started, with the long form.
fx_run_program --library "../my library"
expect_shipped_screen "--library relative"
quit "--library relative"

# --- FRETOLUX_LIBRARY: used without an option, overruled by one; empty is
# the current directory.
FX_ENV="FRETOLUX_LIBRARY=$prefix/share/fretolux"
fx_run_program
expect_shipped_screen "FRETOLUX_LIBRARY"
quit "FRETOLUX_LIBRARY"
FX_ENV="FRETOLUX_LIBRARY=$FX_WORK/gone"
fx_run_program -L "$prefix/share/fretolux"
expect_shipped_screen "-L over FRETOLUX_LIBRARY"
quit "-L over FRETOLUX_LIBRARY"
FX_ENV="FRETOLUX_LIBRARY="
fx_run_program
fx_wait_for_row 18 'Help is On'
if fx_row_has 20 "$shipped_notes"; then fx_fail "an empty FRETOLUX_LIBRARY did not mean the current directory"; fi
quit "empty FRETOLUX_LIBRARY"
FX_ENV=""

# --- fretolux-seed --user, then fretolux -u from any folder. The pane's
# shell has HOME=$FX_HOME and no XDG_DATA_HOME.
user_library=$FX_HOME/.local/share/fretolux
env -u XDG_DATA_HOME HOME="$FX_HOME" "$prefix/bin/fretolux-seed" --user >"$FX_WORK/seed.out" ||
  fx_fail "fretolux-seed --user failed"
for name in scalefil arpegfil tuningfi; do
  cmp -s "$prefix/share/fretolux/$name" "$user_library/$name" || fx_fail "fretolux-seed --user did not copy $name"
done
fx_expect_eq "$(tail -n 1 "$FX_WORK/seed.out")" "Start Fretolux on this library with: fretolux -u" \
  "the seed script's last line for --user"
mkdir -p "$FX_WORK/elsewhere"
fx_type "cd '$FX_WORK/elsewhere'"
fx_keys Enter
fx_run_program -u
expect_shipped_screen "-u"
quit "-u"
# XDG_DATA_HOME, where it is absolute, moves the per-user folder for both.
env XDG_DATA_HOME="$FX_WORK/xdg" HOME="$FX_HOME" "$prefix/bin/fretolux-seed" -u >/dev/null
[ -f "$FX_WORK/xdg/fretolux/tuningfi" ] || fx_fail "fretolux-seed -u ignored XDG_DATA_HOME"
: >"$user_library/scalefil"  # so that a run on ~/.local/share shows no scale
FX_ENV="XDG_DATA_HOME=$FX_WORK/xdg"
fx_run_program --user
expect_shipped_screen "--user with XDG_DATA_HOME"
quit "--user with XDG_DATA_HOME"
fx_pass
