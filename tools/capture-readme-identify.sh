#!/usr/bin/env bash
# Puts what fretolux-identify prints with the shipped library into the
# README: two examples between the identify-text markers of README.md.
#
#   tools/capture-readme-identify.sh [--into DIR] [PROGRAM [LIBRARY_DIR]]
#
# PROGRAM defaults to build/fretolux-identify and LIBRARY_DIR to the library/
# folder beside it. With --into the block (block.md) goes to DIR and the
# repository is left alone.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
readme=$repo/README.md
begin_marker='<!-- identify text: written by tools/capture-readme-identify.sh, do not edit by hand -->'
end_marker='<!-- end of identify text -->'
first_command=(--limit 2 E G Bb C)
second_command=(--limit 3 --frets 032010)

into=
if [ "${1-}" = --into ]; then
  into=$2
  shift 2
fi
program=$(readlink -f "${1:-$repo/build/fretolux-identify}")
library=${2:-$(dirname "$program")/library}
[ -x "$program" ] || { echo "capture-readme-identify: no program at $program (build first)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{
  echo "$begin_marker"
  echo '```text'
  echo "\$ fretolux-identify ${first_command[*]}"
  "$program" -L "$library" "${first_command[@]}"
  echo
  echo "\$ fretolux-identify ${second_command[*]}"
  "$program" -L "$library" "${second_command[@]}"
  echo '```'
  echo "$end_marker"
} >"$work/block.md"

if [ -n "$into" ]; then
  mkdir -p "$into"
  cp "$work/block.md" "$into/"
  exit 0
fi

bash "$repo/tools/readme-block.sh" replace "$begin_marker" "$end_marker" "$work/block.md" "$readme"
echo "capture-readme-identify: README.md updated"
