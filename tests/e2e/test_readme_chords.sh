#!/usr/bin/env bash
# The README's fretolux-chords example is what the command prints today: the
# capture script is run again into a temporary folder and its block compared
# with the one between the README's markers.
# Usage: test_readme_chords.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/readme_lib.sh" capture-readme-chords.sh
build_dir=$(realpath "$2")

fx_deadline 60 "tools/$(basename "$script")" bash "$script" --into "$work/now" "$build_dir/fretolux-chords" "$build_dir/library"

# A broken capture must not agree with a broken README: the open C first,
# fingered 3 2 . 1 .
grep -q '^x32010 ' "$work/now/block.md" || fail "the capture shows no x32010 first"
grep -q '^   | 3 | | | |' "$work/now/block.md" || fail "the capture's C has no third finger on the A string"
fx_deadline 30 "readme-block.sh check" bash "$repo/tools/readme-block.sh" check "$work/now/block.md" "$repo/README.md" || fail "README.md shows an old example"
echo "PASS"
