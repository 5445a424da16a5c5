#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR under a prefix, checks the tree
# (program, library tool, seed script, shipped library with its text, man
# pages that format cleanly, the copyright file made from LICENSE), then seeds
# an empty directory and the per-user folder from the installed library and
# runs the installed program on each: the main screen comes up and q ends it
# with 0.
# Usage: test_install_tree.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"
work=$FX_WORK
build_dir=$FX_BUILD

fail() {
  echo "FAIL: $1"
  [ -z "${2-}" ] || printf '%s\n' "--- $2 ---" "${3-}"
  exit 1
}

prefix=/opt/fretolux-check
stage=$work/stage
# The build's own manifest is what `make install` wrote, for `make uninstall`:
# an install for a test leaves it alone (naming the one component, cmake
# writes install_manifest_Unspecified.txt instead).
manifest_before=$(cat "$build_dir/install_manifest.txt" 2>/dev/null || echo none)
fx_bounded "cmake --install" env DESTDIR="$stage" cmake --install "$build_dir" --component Unspecified --prefix "$prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install failed" "install log" "$(cat "$work/install.log")"
[ "$(cat "$build_dir/install_manifest.txt" 2>/dev/null || echo none)" = "$manifest_before" ] ||
  fail "the install for this test replaced $build_dir/install_manifest.txt, which make uninstall reads"
root=$stage$prefix

outside=$(find "$stage" -mindepth 1 \( -type f -o -type l \) ! -path "$root/*")
[ -z "$outside" ] || fail "files installed outside the prefix" "files" "$outside"

for program in fretolux fretolux-library fretolux-seed; do
  [ -f "$root/bin/$program" ] && [ -x "$root/bin/$program" ] || fail "bin/$program is missing or not executable"
done
# Nothing installed may lean on the build tree.
if command -v readelf >/dev/null; then
  for program in fretolux fretolux-library; do
    if readelf -d "$root/bin/$program" | grep -E 'RPATH|RUNPATH' | grep -qF "$build_dir"; then
      fail "bin/$program keeps a run path into the build directory"
    fi
  done
fi

share=$root/share/fretolux
for entry in scalefil:47:items:scales arpegfil:47:items:arpeggios tuningfi:33:tunings:tunings; do
  IFS=: read -r file size kind text <<<"$entry"
  [ -f "$share/$file" ] || fail "share/fretolux/$file is missing"
  bytes=$(stat -c %s "$share/$file")
  [ "$bytes" -gt 0 ] && [ $((bytes % size)) -eq 0 ] ||
    fail "share/fretolux/$file holds $bytes bytes, not whole $size-byte records"
  [ -f "$share/$text.txt" ] || fail "share/fretolux/$text.txt is missing"
  # The installed file is what the installed tool makes of the installed text.
  fx_bounded "the installed fretolux-library build $kind" "$root/bin/fretolux-library" build "$kind" "$share/$text.txt" "$work/$file" ||
    fail "the installed tool cannot build $text.txt"
  cmp -s "$work/$file" "$share/$file" || fail "share/fretolux/$file does not match $text.txt"
done

man_dir=$root/share/man/man1
for name in fretolux fretolux-library fretolux-seed; do
  if [ -f "$man_dir/$name.1.gz" ]; then
    gzip -t "$man_dir/$name.1.gz" || fail "$name.1.gz is not a valid gzip file"
    page=$(gzip -dc "$man_dir/$name.1.gz")
  elif [ -f "$man_dir/$name.1" ]; then
    page=$(cat "$man_dir/$name.1")
  else
    fail "share/man/man1/$name.1 is missing"
  fi
  title=$(tr 'a-z-' 'A-Z_' <<<"$name" | sed 's/_/\\-/g')
  grep -qF ".TH $title 1 " <<<"$page" || fail "$name.1 has no section-1 title line for $title"
  if command -v groff >/dev/null; then
    warnings=$(groff -man -Tutf8 -ww -z <<<"$page" 2>&1)
    [ -z "$warnings" ] || fail "$name.1 does not format cleanly" "groff" "$warnings"
  fi
  if command -v man >/dev/null; then
    printf '%s\n' "$page" >"$work/$name.1"
    warnings=$(MANWIDTH=80 man --warnings -l "$work/$name.1" 2>&1 >"$work/$name.txt")
    [ -z "$warnings" ] || fail "man -l $name.1 warns" "man" "$warnings"
    grep -q "^NAME" "$work/$name.txt" || fail "man -l $name.1 shows no NAME section" "page" "$(cat "$work/$name.txt")"
  fi
done

# The copyright file says what LICENSE says, in Debian's form.
copyright=$root/share/doc/fretolux/copyright
[ -f "$copyright" ] || fail "share/doc/fretolux/copyright is missing"
license=$(dirname "${BASH_SOURCE[0]}")/../../LICENSE
holders=$(sed -n 's/^Copyright (c) //p' "$license")
[ -n "$holders" ] || fail "LICENSE has no copyright line"
grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$copyright" ||
  fail "the copyright file has no Format line" "copyright" "$(cat "$copyright")"
grep -qx "Copyright: $holders" "$copyright" || fail "the copyright file does not name $holders"
grep -qx "License: Expat" "$copyright" || fail "the copyright file names no Expat licence"
# The licence text: each line after "License:" without its space, "." a blank line.
body=$(sed -n '/^License: /,$p' "$copyright" | tail -n +2 | sed -e 's/^ //' -e 's/^\.$//')
expected=$(sed -n '/^Copyright (c) /,$p' "$license" | tail -n +2 | sed '/./,$!d')
[ "$body" = "$expected" ] || fail "the copyright file's licence text differs from LICENSE" "copyright" "$body"

# Seeding: an empty directory gets the shipped files; a file already there is
# kept unless -f is given.
run=$work/home/fretolux
fx_bounded "the installed fretolux-seed" "$root/bin/fretolux-seed" "$run" >/dev/null || fail "fretolux-seed failed"
for file in scalefil arpegfil tuningfi; do
  cmp -s "$share/$file" "$run/$file" || fail "fretolux-seed did not copy $file"
done
printf 'edited' >"$run/tuningfi"
(cd "$run" && fx_bounded "the installed fretolux-seed" "$root/bin/fretolux-seed") >/dev/null
[ "$(cat "$run/tuningfi")" = edited ] || fail "fretolux-seed overwrote a library file without -f"
fx_bounded "the installed fretolux-seed --help" "$root/bin/fretolux-seed" --help | grep -q "^Usage: fretolux-seed" || fail "the installed fretolux-seed --help"
(cd "$run" && fx_bounded "the installed fretolux-seed -f" "$root/bin/fretolux-seed" -f) >/dev/null
cmp -s "$share/tuningfi" "$run/tuningfi" || fail "fretolux-seed -f did not put the shipped file back"

# The first scale of the shipped text is the one the program starts with.
first_scale=$(grep -v -e '^[[:space:]]*#' -e '^[[:space:]]*$' "$share/scales.txt" | head -n 1 |
  sed -E 's/[[:space:]]*[:=].*//')

# The installed program, not the one in the build tree.
FX_BINARY=$root/bin/fretolux
fx_start_pane screen "$run"
fx_run_program
fx_wait_for_row 18 'Help is On'
fx_row_has 20 "The notes of C $first_scale are " || fx_fail "row 20 does not name the notes of $first_scale"
fx_row_has 21 "s   Set current scale     a   Set current Arpeggio  F1 Help" || fx_fail "row 21 is not the menu"
fx_keys q
fx_expect_eq "$(fx_wait_for_status)" 0 "exit status after q"

# The way the README starts after installing: a per-user library, and the
# program on it from any folder (the pane's HOME is $FX_HOME).
fx_bounded "the installed fretolux-seed --user" env -u XDG_DATA_HOME HOME="$FX_HOME" "$root/bin/fretolux-seed" --user >/dev/null || fail "fretolux-seed --user failed"
cmp -s "$share/scalefil" "$FX_HOME/.local/share/fretolux/scalefil" || fail "fretolux-seed --user did not copy scalefil"
fx_start_pane screen "$work"
fx_run_program -u
fx_wait_for_row 18 'Help is On'
fx_row_has 20 "The notes of C $first_scale are " || fx_fail "fretolux -u does not show the per-user library"
fx_keys q
fx_expect_eq "$(fx_wait_for_status)" 0 "exit status after q in fretolux -u"
fx_pass
