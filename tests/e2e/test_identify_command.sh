#!/usr/bin/env bash
# fretolux-identify as a user runs it: the real binary on the shipped
# library, a shape and typed notes in text and in JSON (read by a real JSON
# parser), every kind of bad input with status 2 and one line on standard
# error, and the installed command with its page, falling back to the
# installed shipped library from a folder that holds none.
# Usage: test_identify_command.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"
work=$FX_WORK
build_dir=$FX_BUILD
identify=$build_dir/fretolux-identify
library=$build_dir/library
[ -x "$identify" ] || fx_fail "no fretolux-identify in $build_dir"
command -v python3 >/dev/null || fx_fail "python3 is missing (tools/setup-dependencies.sh test installs it)"
fail() {
  [ -z "${3-}" ] || printf '%s\n' "--- $2 ---" "$3"
  fx_fail "$1"
}

fi_() { "$identify" -L "$library" "$@"; }

fi_ --frets x32010 >"$work/c.txt" || fx_fail "fretolux-identify --frets x32010 failed"
fx_expect_eq "$(head -n 1 "$work/c.txt")" "Notes: C E G, C in the bass (x32010 in Standard)" "the notes of x32010"
fx_expect_eq "$(sed -n 4p "$work/c.txt")" "  C  C E G  1 3 5" "the name of x32010"

fi_ -f json --limit 0 E G Bb C >"$work/c7.json" || fx_fail "fretolux-identify -f json failed"
python3 - "$work/c7.json" <<'PY' || fx_fail "the JSON of E G Bb C is not what it should be (see above)"
import json, sys
report = json.load(open(sys.argv[1]))
first = report["chords"][0]
assert first["name"] == "C7/E", first
assert first["degrees"] == ["3", "5", "b7", "1"], first
assert first["inversion"] == "first inversion", first
keys = {(i["key"], i["name"]) for i in report["items"]}
assert ("C", "Mixolydian") in keys and ("F", "Major") in keys, keys
assert ("C", "Major") not in keys, keys
PY

# Bad input: status 2, nothing on standard output, one line on standard error.
bad=("C H G" "--frets x3201" "--frets x-3-25-0-1-0" "--frets xxxxxx" "" "C --frets x32010" "-f xml C"
  "--limit -1 C E G" "--no-such-option")
for arguments in "${bad[@]}"; do
  read -r -a words <<<"$arguments"
  set +e
  fi_ "${words[@]}" >"$work/bad.out" 2>"$work/bad.err"
  status=$?
  set -e
  fx_expect_eq "$status" 2 "the status of fretolux-identify $arguments"
  [ ! -s "$work/bad.out" ] || fail "fretolux-identify $arguments wrote to standard output" "stdout" "$(cat "$work/bad.out")"
  fx_expect_eq "$(wc -l <"$work/bad.err")" 1 "lines on standard error for fretolux-identify $arguments"
  grep -q '^fretolux-identify: ' "$work/bad.err" || fail "the message does not name the command" "stderr" "$(cat "$work/bad.err")"
done

# --- Installed: the command, its page, and the installed shipped library read
# from a folder that holds none.
prefix=/opt/fretolux-identify-check
stage=$work/stage
# The build's own manifest is what `make install` wrote, for `make uninstall`:
# an install for a test leaves it alone (naming the one component, cmake
# writes install_manifest_Unspecified.txt instead).
manifest_before=$(cat "$build_dir/install_manifest.txt" 2>/dev/null || echo none)
DESTDIR=$stage cmake --install "$build_dir" --component Unspecified --prefix "$prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install failed" "install log" "$(cat "$work/install.log")"
[ "$(cat "$build_dir/install_manifest.txt" 2>/dev/null || echo none)" = "$manifest_before" ] ||
  fail "the install for this test replaced $build_dir/install_manifest.txt, which make uninstall reads"
root=$stage$prefix
[ -x "$root/bin/fretolux-identify" ] || fx_fail "bin/fretolux-identify is not installed"
page=$root/share/man/man1/fretolux-identify.1
if [ -f "$page.gz" ]; then text=$(gzip -dc "$page.gz"); else text=$(cat "$page"); fi
grep -q '^\.TH FRETOLUX-IDENTIFY 1 ' <<<"$text" || fx_fail "fretolux-identify.1 has no section-1 title line"
warnings=$(groff -man -Tutf8 -ww -z <<<"$text" 2>&1)
[ -z "$warnings" ] || fail "fretolux-identify.1 does not format cleanly" "groff" "$warnings"
mkdir -p "$work/elsewhere"
line=$(cd "$work/elsewhere" && env -u FRETOLUX_LIBRARY HOME="$FX_HOME" "$root/bin/fretolux-identify" A C E G | sed -n 4p)
fx_expect_eq "$line" "  Am7   A C E G  1 b3 5 b7" "the installed command on the shipped library"
[ -z "$(ls -A "$work/elsewhere")" ] || fx_fail "fretolux-identify wrote into the folder it ran in"
fx_pass
