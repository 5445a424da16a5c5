#!/usr/bin/env bash
# Puts what fretolux-print prints with the shipped library into the README:
# a text diagram between the print-text markers of README.md, one position
# between the print-position markers, a picture (the SVG output,
# doc/fretolux-print-example.svg, and the command's own PNG of it,
# doc/fretolux-print-example.png) and the first page of the PDF handout of
# every scale, drawn by poppler's pdftoppm (doc/fretolux-print-handout.png).
#
#   tools/capture-readme-print.sh [--into DIR] [PROGRAM [LIBRARY_DIR]]
#
# PROGRAM defaults to build/fretolux-print and LIBRARY_DIR to the library/
# folder beside it. With --into the blocks (block.md, position.md), the SVG,
# the PNG, the handout (handout.pdf) and its first page (handout.png) go to
# DIR and the repository is left alone.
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
handout_command=(--all)

source "$repo/tools/readme-text.sh"
text_open capture-readme-print "$repo/build/fretolux-print" "$@"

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
"$program" -L "$library" -f png -o "$work/example.png" "${picture_command[@]}"
"$program" -L "$library" -f pdf -o "$work/handout.pdf" "${handout_command[@]}"
pdftoppm -png -r 72 -f 1 -l 1 -singlefile "$work/handout.pdf" "$work/handout"

text_deliver block.md position.md example.svg example.png handout.pdf handout.png

bash "$repo/tools/readme-block.sh" replace "$begin_marker" "$end_marker" "$work/block.md" "$readme"
bash "$repo/tools/readme-block.sh" replace "$position_begin" "$position_end" "$work/position.md" "$readme"
cp "$work/example.svg" "$repo/doc/fretolux-print-example.svg"
cp "$work/example.png" "$repo/doc/fretolux-print-example.png"
cp "$work/handout.png" "$repo/doc/fretolux-print-handout.png"
echo "capture-readme-print: README.md, doc/fretolux-print-example.{svg,png} and doc/fretolux-print-handout.png updated"
