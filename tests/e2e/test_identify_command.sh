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

fi_() { fx_bounded "fretolux-identify $*" "$identify" -L "$library" "$@"; }

fi_ --frets x32010 >"$work/c.txt" || fx_fail "fretolux-identify --frets x32010 failed"
fx_expect_eq "$(head -n 1 "$work/c.txt")" "Notes: C E G, C in the bass (x32010 in Standard)" "the notes of x32010"
fx_expect_eq "$(sed -n 4p "$work/c.txt")" "  C  C E G  1 3 5" "the name of x32010"

fi_ -f json --limit 0 E G Bb C >"$work/c7.json" || fx_fail "fretolux-identify -f json failed"
fx_bounded "the JSON check" python3 - "$work/c7.json" <<'PY' || fx_fail "the JSON of E G Bb C is not what it should be (see above)"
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

# --- From the build tree with an empty HOME, in a folder that holds no
# library: the library the build made, as fretolux-print reads it.
mkdir -p "$work/empty-home" "$work/here"
(cd "$work/here" && fx_bounded "fretolux-identify from the build tree" env -u FRETOLUX_LIBRARY -u XDG_DATA_HOME \
  HOME="$work/empty-home" "$identify" --verbose A C E G >"$work/tree.out" 2>"$work/tree.err") ||
  fail "fretolux-identify in the build tree found no library" "stderr" "$(cat "$work/tree.err")"
grep -q "^fretolux-identify: reading the shipped library in $library: " "$work/tree.err" ||
  fail "fretolux-identify in the build tree did not read the built library" "stderr" "$(cat "$work/tree.err")"
grep -q '^Scales that hold every note' "$work/tree.out" || fail "no scales from the built library" "stdout" "$(cat "$work/tree.out")"

# --- Installed: the command, its page, and the installed shipped library read
# from a folder that holds none.
fx_install_command fretolux-identify /opt/fretolux-identify-check
root=$FX_STAGED
mkdir -p "$work/elsewhere"
line=$(cd "$work/elsewhere" && fx_bounded "the installed fretolux-identify" env -u FRETOLUX_LIBRARY HOME="$FX_HOME" "$root/bin/fretolux-identify" A C E G | sed -n 4p)
fx_expect_eq "$line" "  Am7   A C E G  1 b3 5 b7" "the installed command on the shipped library"
[ -z "$(ls -A "$work/elsewhere")" ] || fx_fail "fretolux-identify wrote into the folder it ran in"
fx_pass
