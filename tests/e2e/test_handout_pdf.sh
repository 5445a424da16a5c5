#!/usr/bin/env bash
# The paper handout as poppler reads it: fretolux-print -f pdf --all has the
# pages its layout gives (three open-window diagrams to a page), on A4 or
# letter, every scale's title in library order, the notes of each, a number
# on every page, and a first page that is a picture, not a blank; one scale
# is one numbered page; positions are more diagrams, each titled once, the
# positions of one item on one page. -f png is the SVG drawing itself: the
# same bytes rsvg-convert makes of -f svg.
# Usage: test_handout_pdf.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"
work=$FX_WORK
print=$FX_BUILD/fretolux-print
checks=$(dirname "${BASH_SOURCE[0]}")/handout_checks.py
[ -x "$print" ] || fx_fail "no fretolux-print in $FX_BUILD"
for tool in pdfinfo pdftotext pdftoppm rsvg-convert python3; do
  command -v "$tool" >/dev/null || fx_fail "$tool is missing (tools/setup-dependencies.sh test installs it)"
done
fp() { fx_bounded "fretolux-print $*" "$print" -L "$FX_BUILD/library" "$@"; }
info() { pdfinfo "$1" | sed -n "s/^$2: *//p"; }
# (pdftotext starts each page after the first with a form feed)
text_of() { pdftotext "$@" - | tr -d '\f'; }

# expect_titles TEXT NAME...: each name a line of its own, or two lines in
# a row where a narrow diagram wraps it, in this order.
expect_titles() {
  local text=$1 last=0 line name
  shift
  awk '{ if (NR > 1) print NR - 1 "\t" previous " " $0; print NR "\t" $0; previous = $0 }' "$text" >"$text.joined"
  for name in "$@"; do
    line=$(awk -F'\t' -v want="$name" '$2 == want { print $1; exit }' "$text.joined")
    [ -n "$line" ] && [ "$line" -gt "$last" ] || fx_fail "the title \"$name\" is missing or out of order"
    last=$line
  done
}

for kind in scales arpeggios; do
  mapfile -t names < <(fp --list "$kind")
  [ ${#names[@]} -ge 4 ] || fx_fail "the shipped library has too few $kind for a handout"
  pages=$(((${#names[@]} + 2) / 3))
  flags=(--all)
  [ $kind = scales ] || flags+=(-a)
  fp -f pdf "${flags[@]}" -o "$work/$kind.pdf" || fx_fail "fretolux-print -f pdf ${flags[*]} failed"
  fx_expect_eq "$(info "$work/$kind.pdf" Pages)" "$pages" "pages of ${#names[@]} $kind, three to a page"
  fx_expect_eq "$(info "$work/$kind.pdf" 'Page size')" "595.276 x 841.89 pts (A4)" "the paper of the $kind"
  text_of "$work/$kind.pdf" >"$work/$kind.txt"
  expect_titles "$work/$kind.txt" "${names[@]}"
  for page in $(seq 1 "$pages"); do
    text_of -f "$page" -l "$page" "$work/$kind.pdf" | grep -qx "Page $page of $pages" ||
      fx_fail "page $page of the $kind is not numbered \"Page $page of $pages\""
  done
done
heading=$(text_of -f 1 -l 1 "$work/scales.pdf" | head -n 1)
fx_expect_eq "$heading" "Scales in C, tuning Standard" "the heading of the first page"
fx_expect_eq "$(info "$work/scales.pdf" Title)" "Scales in C, tuning Standard" "the document's title"
grep -qx 'The notes of C Major are C D E F G A B' "$work/scales.txt" || fx_fail "the handout lacks C major's notes"
grep -qx 'The notes of C Major 7th are C E G B' "$work/arpeggios.txt" || fx_fail "the handout lacks C major 7th's notes"

fx_bounded "pdftoppm to draw the first page" pdftoppm -png -r 72 -f 1 -l 1 -singlefile "$work/scales.pdf" "$work/first"
read -r size inked red <<<"$(fx_bounded "the ink count" python3 "$checks" ink "$work/first.png" --colour c62828 | tr '\n' ' ')"
fx_expect_eq "$size" "596x842" "the first page's picture at 72 dpi"
awk -v i="${inked#inked=}" -v r="${red#c62828=}" 'BEGIN { exit !(i > 3 && r > 0.1) }' ||
  fx_fail "the first page looks blank or has no red root markers ($inked $red)"

fp -f pdf --paper letter -k Eb Dorian -o "$work/dorian.pdf" || fx_fail "fretolux-print --paper letter failed"
fx_expect_eq "$(info "$work/dorian.pdf" Pages)" 1 "pages of one scale"
fx_expect_eq "$(info "$work/dorian.pdf" 'Page size')" "612 x 792 pts (letter)" "the letter paper"
text_of "$work/dorian.pdf" >"$work/dorian.txt"
for line in 'Eb Dorian, tuning Standard' 'The notes of Eb Dorian are Eb F Gb Ab Bb C Db' 'Page 1 of 1'; do
  grep -qxF -- "$line" "$work/dorian.txt" || fx_fail "one scale's page lacks \"$line\""
done

# Positions feed the handout more diagrams: each under its position's title,
# narrow ones two to a row (the five CAGED shapes fit one page).
mapfile -t titles < <(fp -f text --positions caged -k G Major | grep '^G Major, position ')
[ ${#titles[@]} -eq 5 ] || fx_fail "G major has not five CAGED shapes (${#titles[@]})"
fp -f pdf --positions caged -k G Major -o "$work/caged.pdf" || fx_fail "fretolux-print -f pdf --positions failed"
fx_expect_eq "$(info "$work/caged.pdf" Pages)" 1 "pages of five CAGED shapes"
# (-raw: in the order drawn, so the captions of a row stay apart)
pdftotext -raw "$work/caged.pdf" - | tr -d '\f' >"$work/caged.txt"
expect_titles "$work/caged.txt" 'G Major, tuning Standard' "${titles[@]}" 'Page 1 of 1'

# The positions of one item keep to one page on either paper, in two
# columns, each title once (the drawing under it has none of its own): the
# five pentatonic boxes, and the seven three-notes-a-string patterns drawn
# smaller for it.
for request in "-k A Minor pentatonic" "-k G Major"; do
  read -r -a args <<<"$request"
  mapfile -t titles < <(fp -f text --positions nps "${args[@]}" | grep ', position ')
  [ ${#titles[@]} -ge 5 ] || fx_fail "$request has too few nps positions (${#titles[@]})"
  for paper in a4 letter; do
    fp -f pdf --positions nps --paper "$paper" "${args[@]}" -o "$work/positions.pdf" ||
      fx_fail "fretolux-print -f pdf --positions nps $request failed"
    fx_expect_eq "$(info "$work/positions.pdf" Pages)" 1 "pages of the nps positions of $request on $paper"
    pdftotext -raw "$work/positions.pdf" - | tr '\f\n' '  ' >"$work/positions.txt"
    for title in "${titles[@]}"; do
      fx_expect_eq "$(grep -oF -- "$title" "$work/positions.txt" | wc -l)" 1 "\"$title\" on $paper"
    done
  done
done

# -f png draws the drawing -f svg writes, as rsvg-convert draws it.
for request in "-k A --labels intervals Minor pentatonic" "--left-handed --frets 5-17 -a Minor 7th"; do
  read -r -a args <<<"$request"
  fp -f svg "${args[@]}" -o "$work/drawing.svg" || fx_fail "svg of $request"
  fp -f png "${args[@]}" -o "$work/drawing.png" || fx_fail "png of $request"
  fx_bounded "rsvg-convert to draw the svg" rsvg-convert "$work/drawing.svg" -o "$work/reference.png"
  cmp -s "$work/drawing.png" "$work/reference.png" || fx_fail "-f png of $request is not the SVG drawing"
done
fx_pass
