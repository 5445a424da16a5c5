#!/usr/bin/env bash
# Puts what fretolux-chords prints with the shipped library into the README:
# the example between the chords-text markers of README.md.
#
#   tools/capture-readme-chords.sh [--into DIR] [PROGRAM [LIBRARY_DIR]]
#
# PROGRAM defaults to build/fretolux-chords and LIBRARY_DIR to the library/
# folder beside it. With --into the block (block.md) goes to DIR and the
# repository is left alone.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
readme=$repo/README.md
begin_marker='<!-- chords text: written by tools/capture-readme-chords.sh, do not edit by hand -->'
end_marker='<!-- end of chords text -->'
command=(--limit 4 C)

into=
if [ "${1-}" = --into ]; then
  into=$2
  shift 2
fi
program=$(readlink -f "${1:-$repo/build/fretolux-chords}")
library=${2:-$(dirname "$program")/library}
[ -x "$program" ] || { echo "capture-readme-chords: no program at $program (build first)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{
  echo "$begin_marker"
  echo '```text'
  echo "\$ fretolux-chords ${command[*]}"
  "$program" -L "$library" "${command[@]}"
  echo '```'
  echo "$end_marker"
} >"$work/block.md"

if [ -n "$into" ]; then
  mkdir -p "$into"
  cp "$work/block.md" "$into/"
  exit 0
fi

bash "$repo/tools/readme-block.sh" replace "$begin_marker" "$end_marker" "$work/block.md" "$readme"
echo "capture-readme-chords: README.md updated"
