#!/usr/bin/env bash
# The README's fretolux-print diagram, position and pictures are what the
# command prints today: the capture script is run again into a temporary
# folder, its text blocks compared with the ones between the README's
# markers, its SVG with the committed one byte for byte, the committed PNG
# checked to be a picture of the size -f png draws that SVG at, and the
# committed first page of the handout a picture of the size of the first
# page drawn now, of a handout whose pages are numbered.
# Usage: test_readme_print.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/readme_lib.sh" capture-readme-print.sh
build_dir=$(realpath "$2")

for tool in pdfinfo pdftotext pdftoppm; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (tools/setup-dependencies.sh test installs it)"; exit 1; }
done
fx_deadline 120 "tools/$(basename "$script")" bash "$script" --into "$work/now" "$build_dir/fretolux-print" "$build_dir/library"

# A broken capture must not agree with a broken README.
grep -q '^The notes of F Major are F G A Bb C D E$' "$work/now/block.md" || fail "the capture shows no F major"
[ "$(grep -c '||' "$work/now/block.md")" -eq 6 ] || fail "the capture has not six strings"
fx_deadline 30 "readme-block.sh check" bash "$repo/tools/readme-block.sh" check "$work/now/block.md" "$repo/README.md" || fail "README.md shows an old text diagram"

grep -qxF 'G Major, position 1 of 7 (3 notes a string), frets 3-8' "$work/now/position.md" ||
  fail "the capture shows no first position of G major"
[ "$(grep -c '^  [EBGDA] |' "$work/now/position.md")" -eq 6 ] || fail "the position has not six strings"
fx_deadline 30 "readme-block.sh check" bash "$repo/tools/readme-block.sh" check "$work/now/position.md" "$repo/README.md" || fail "README.md shows an old position"

cmp -s "$work/now/example.svg" "$repo/doc/fretolux-print-example.svg" || fail "doc/fretolux-print-example.svg is old"
grep -q 'class="marker root"' "$work/now/example.svg" || fail "the picture marks no root"
grep -qF '](doc/fretolux-print-example.png)' "$repo/README.md" || fail "README.md does not show the picture"
# PNG width and height: bytes 16..23 of the IHDR chunk.
size() { od -An -tx1 -j16 -N8 "$1" | tr -d ' \n'; }
[ "$(head -c 8 "$repo/doc/fretolux-print-example.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "doc/fretolux-print-example.png is no PNG"
[ "$(size "$work/now/example.png")" = "$(size "$repo/doc/fretolux-print-example.png")" ] ||
  fail "doc/fretolux-print-example.png is not the size of the picture drawn now"

grep -qF '](doc/fretolux-print-handout.png)' "$repo/README.md" || fail "README.md does not show the handout"
pages=$(pdfinfo "$work/now/handout.pdf" | sed -n 's/^Pages: *//p')
[ "${pages:-0}" -gt 1 ] || fail "the handout is not several pages"
for page in 1 "$pages"; do
  pdftotext -f "$page" -l "$page" "$work/now/handout.pdf" - | grep -qx "Page $page of $pages" ||
    fail "page $page of the handout is not numbered"
done
pdftotext -f 1 -l 1 "$work/now/handout.pdf" - | grep -qx 'Scales in C, tuning Standard' ||
  fail "the handout's first page has no heading"
[ "$(head -c 8 "$repo/doc/fretolux-print-handout.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "doc/fretolux-print-handout.png is no PNG"
[ "$(size "$work/now/handout.png")" = "$(size "$repo/doc/fretolux-print-handout.png")" ] ||
  fail "doc/fretolux-print-handout.png is not the size of the first page drawn now"
echo "PASS"
