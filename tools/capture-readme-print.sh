#!/usr/bin/env bash
# Puts what fretolux-print prints with the shipped library into the README:
# a text diagram between the print-text markers of README.md, one position
# between the print-position markers, and a picture,
# the SVG output (doc/fretolux-print-example.svg) drawn as PNG by rsvg-convert
# (doc/fretolux-print-example.png).
#
#   tools/capture-readme-print.sh [--into DIR] [PROGRAM [LIBRARY_DIR]]
#
# PROGRAM defaults to build/fretolux-print and LIBRARY_DIR to the library/
# folder beside it. With --into the blocks (block.md, position.md), the SVG
# and the PNG go to DIR and the repository is left alone.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
readme=$repo/README.md
begin_marker='<!-- print text: written by tools/capture-readme-print.sh, do not edit by hand -->'
end_marker='<!-- end of print text -->'
text_command=(-k F Major)
position_begin='<!-- print position: written by tools/capture-readme-print.sh, do not edit by hand -->'
position_end='<!-- end of print position -->'
position_command=(-k G --positions nps --position 1 --context Major)
picture_command=(-k A --labels intervals "Minor pentatonic")

into=
if [ "${1-}" = --into ]; then
  into=$2
  shift 2
fi
program=$(readlink -f "${1:-$repo/build/fretolux-print}")
library=${2:-$(dirname "$program")/library}
[ -x "$program" ] || { echo "capture-readme-print: no program at $program (build first)" >&2; exit 1; }
command -v rsvg-convert >/dev/null || { echo "capture-readme-print: rsvg-convert is missing (librsvg2-bin)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{
  echo "$begin_marker"
  echo '```text'
  echo "\$ fretolux-print ${text_command[*]}"
  "$program" -L "$library" -f text "${text_command[@]}"
  echo '```'
  echo "$end_marker"
} >"$work/block.md"
{
  echo "$position_begin"
  echo '```text'
  echo "\$ fretolux-print ${position_command[*]}"
  "$program" -L "$library" -f text "${position_command[@]}"
  echo '```'
  echo "$position_end"
} >"$work/position.md"
"$program" -L "$library" -f svg -o "$work/example.svg" "${picture_command[@]}"
rsvg-convert "$work/example.svg" -o "$work/example.png"

if [ -n "$into" ]; then
  mkdir -p "$into"
  cp "$work/block.md" "$work/position.md" "$work/example.svg" "$work/example.png" "$into/"
  exit 0
fi

bash "$repo/tools/readme-block.sh" replace "$begin_marker" "$end_marker" "$work/block.md" "$readme"
bash "$repo/tools/readme-block.sh" replace "$position_begin" "$position_end" "$work/position.md" "$readme"
cp "$work/example.svg" "$repo/doc/fretolux-print-example.svg"
cp "$work/example.png" "$repo/doc/fretolux-print-example.png"
echo "capture-readme-print: README.md and doc/fretolux-print-example.{svg,png} updated"
