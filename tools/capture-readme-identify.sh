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

source "$repo/tools/readme-text.sh"
text_open capture-readme-identify "$repo/build/fretolux-identify" "$@"

{
  echo "$begin_marker"
  echo '```text'
  text_example fretolux-identify "${first_command[@]}"
  echo
  text_example fretolux-identify "${second_command[@]}"
  echo '```'
  echo "$end_marker"
} >"$work/block.md"

text_deliver block.md

bash "$repo/tools/readme-block.sh" replace "$begin_marker" "$end_marker" "$work/block.md" "$readme"
echo "capture-readme-identify: README.md updated"
