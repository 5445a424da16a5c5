#!/usr/bin/env bash
# The picture of the screen with the options in README.md is what the program
# shows today: the capture script is run again into a temporary file and
# compared with the block between the README's markers.
# Usage: test_readme_options.sh <path-to-fretolux> <build-dir>
set -euo pipefail
binary=$(realpath "$1")
build_dir=$(realpath "$2")
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
script=$repo/tools/capture-readme-options.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bash "$script" --print "$binary" "$build_dir/library" >"$work/now"
begin=$(head -n 1 "$work/now")
end=$(tail -n 1 "$work/now")
bash "$repo/tools/readme-block.sh" extract "$begin" "$end" "$repo/README.md" >"$work/readme"

# The capture itself must be a whole screen, so a broken capture cannot agree
# with a broken README.
rows=$(($(wc -l <"$work/now") - 4))
[ "$rows" -eq 25 ] || { echo "FAIL: the capture has $rows rows, not 25"; cat "$work/now"; exit 1; }
grep -q 'position 1 of' "$work/now" || { echo "FAIL: the capture shows no position"; cat "$work/now"; exit 1; }

if ! diff -u "$work/readme" "$work/now"; then
  echo "FAIL: README.md shows an old options screen; run tools/capture-readme-options.sh"
  exit 1
fi
echo "PASS"
