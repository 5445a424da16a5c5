#!/usr/bin/env bash
# fretolux-print --positions as a user runs it: the real binary on the shipped
# library prints the five A minor pentatonic boxes, the first at frets 5-8
# as every book has it; the SVG of a position with context is read by a real
# XML parser; every bad input is one line on stderr and status 2.
# Usage: test_print_positions.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"
work=$FX_WORK
print=$FX_BUILD/fretolux-print
library=$FX_BUILD/library
[ -x "$print" ] || fx_fail "no fretolux-print in $FX_BUILD"
command -v xmllint >/dev/null || fx_fail "xmllint is missing (tools/setup-dependencies.sh test installs it)"
fp() { fx_bounded "fretolux-print $*" "$print" -L "$library" "$@"; }

fp -k A --positions nps "Minor pentatonic" >"$work/boxes.txt" || fx_fail "--positions nps failed"
fx_expect_eq "$(grep -c '^A Minor pentatonic, position [1-5] of 5 (2 notes a string), frets ' "$work/boxes.txt")" 5 \
  "titles of the five boxes"
fx_expect_eq "$(head -n 1 "$work/boxes.txt")" "A Minor pentatonic, position 1 of 5 (2 notes a string), frets 5-8" \
  "the first box's title"
# Low E (the last string row) 5 and 8, high E (the first) 5 and 8.
fx_expect_eq "$(sed -n 4p "$work/boxes.txt")" "  E |(A)-|----|----|-C--|" "the first box's high E"
fx_expect_eq "$(sed -n 9p "$work/boxes.txt")" "  E |(A)-|----|----|-C--|" "the first box's low E"

fp -k G --positions nps --position 1 --context --left-handed -f svg Major >"$work/position.svg" ||
  fx_fail "svg of a position"
xmllint --noout "$work/position.svg" || fx_fail "the position's SVG is no well-formed XML"
outside=$(xmllint --xpath 'count(//*[local-name()="g"][contains(@class,"outside")])' "$work/position.svg")
[ "$outside" -gt 0 ] || fx_fail "no marker outside the position in the SVG"
inside=$(xmllint --xpath 'count(//*[local-name()="g"][starts-with(@class,"marker")][not(contains(@class,"outside"))])' \
  "$work/position.svg")
fx_expect_eq "$inside" 18 "markers of three notes on six strings"

for args in "-k A --positions nps --position 9 Minor pentatonic" "--positions caged -t DADGAD Major" \
  "--positions caged Whole tone"; do
  read -r -a words <<<"$args"
  status=0
  fp "${words[@]}" >"$work/out" 2>"$work/err" || status=$?
  fx_expect_eq "$status" 2 "status of $args"
  fx_expect_eq "$(wc -l <"$work/err")" 1 "lines on stderr for $args"
  [ ! -s "$work/out" ] || fx_fail "output for $args"
done
fx_pass
