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

source "$repo/tools/readme-text.sh"
text_open capture-readme-chords "$repo/build/fretolux-chords" "$@"

{
  echo "$begin_marker"
  echo '```text'
  text_example fretolux-chords "${command[@]}"
  echo '```'
  echo "$end_marker"
} >"$work/block.md"

text_deliver block.md

bash "$repo/tools/readme-block.sh" replace "$begin_marker" "$end_marker" "$work/block.md" "$readme"
echo "capture-readme-chords: README.md updated"
