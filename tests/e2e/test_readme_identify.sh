#!/usr/bin/env bash
# The README's fretolux-identify examples are what the command prints today:
# the capture script is run again into a temporary folder and its block
# compared with the one between the README's markers.
# Usage: test_readme_identify.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/readme_lib.sh" capture-readme-identify.sh
build_dir=$(realpath "$2")

fx_deadline 120 "tools/$(basename "$script")" bash "$script" --into "$work/now" "$build_dir/fretolux-identify" "$build_dir/library"

# A broken capture must not agree with a broken README.
grep -q '^  C7/E  E G Bb C  3 5 b7 1  first inversion$' "$work/now/block.md" || fail "the capture names no C7/E"
grep -q '^  C/E  E C G  3 1 5  first inversion$' "$work/now/block.md" || fail "the capture names no C/E"
grep -q '^Scales that hold every note' "$work/now/block.md" || fail "the capture lists no scales"
fx_deadline 30 "readme-block.sh check" bash "$repo/tools/readme-block.sh" check "$work/now/block.md" "$repo/README.md" || fail "README.md shows old examples"
echo "PASS"
