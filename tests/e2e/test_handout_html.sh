#!/usr/bin/env bash
# The web handout in a real browser: fretolux-print -f html --all loaded by
# headless chromium, printed to PDF and photographed. The PDF has the pages
# the print style sheet gives (three open-window diagrams to an A4 page),
# every title, the notes and numbered pages (poppler reads it back); the net
# log shows no request on the page's behalf (a page that does fetch is
# caught by the same check); the picture is no blank page; and a rule added
# to the style sheet recolours the root markers.
# Usage: test_handout_html.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/browser.sh"
fx_init "$@"
work=$FX_WORK
print=$FX_BUILD/fretolux-print
checks=$(dirname "${BASH_SOURCE[0]}")/handout_checks.py
[ -x "$print" ] || fx_fail "no fretolux-print in $FX_BUILD"
fx_need_browser
for tool in pdfinfo pdftotext python3; do
  command -v "$tool" >/dev/null || fx_fail "$tool is missing (tools/setup-dependencies.sh test installs it)"
done
fp() { fx_bounded "fretolux-print $*" "$print" -L "$FX_BUILD/library" "$@"; }
pages_of() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
# expect_paper PDF WIDTH HEIGHT WHAT: its first page within 2 points of it.
expect_paper() {
  local size
  size=$(pdfinfo "$1" | sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\) pts.*/\1 \2/p')
  awk -v s="$size" -v w="$2" -v h="$3" 'BEGIN { split(s, a, " "); exit !((a[1] - w)^2 < 4 && (a[2] - h)^2 < 4) }' ||
    fx_fail "$4: expected $2 x $3 points, got [$size]"
}

mapfile -t scales < <(fp --list scales)
[ ${#scales[@]} -ge 4 ] || fx_fail "the shipped library has too few scales for a handout"
pages=$(((${#scales[@]} + 2) / 3))

fp -f html --all -o "$work/page.html" || fx_fail "fretolux-print -f html --all failed"
grep -q '<meta http-equiv="Content-Security-Policy" content="default-src' "$work/page.html" ||
  fx_fail "the page does not forbid fetching"
if grep -Eq '<script|https?:|url\(|src=' "$work/page.html"; then fx_fail "the page names a script or an address"; fi

fx_browser "print the page" --no-pdf-header-footer --log-net-log="$work/net.json" \
  --net-log-capture-mode=Default --print-to-pdf="$work/page.pdf" "file://$work/page.html"
fx_expect_eq "$(pages_of "$work/page.pdf")" "$pages" "pages of ${#scales[@]} scales, three to a page"
expect_paper "$work/page.pdf" 595.28 841.89 "the A4 page of the print style sheet"
# (pdftotext starts each page after the first with a form feed)
pdftotext "$work/page.pdf" - | tr -d '\f' >"$work/page.txt"
grep -qx 'Scales in C, tuning Standard' "$work/page.txt" || fx_fail "the printed page has no heading"
grep -qx 'The notes of C Major are C D E F G A B' "$work/page.txt" || fx_fail "the printed page lacks C major's notes"
last=0
for scale in "${scales[@]}"; do
  line=$(grep -nxF -- "$scale" "$work/page.txt" | head -n 1 | cut -d: -f1)
  [ -n "$line" ] && [ "$line" -gt "$last" ] || fx_fail "the title \"$scale\" is missing or out of order"
  last=$line
done
for page in 1 "$pages"; do
  pdftotext -f "$page" -l "$page" "$work/page.pdf" - | grep -qx "Page $page of $pages" ||
    fx_fail "page $page is not numbered \"Page $page of $pages\""
done

requests=$(fx_bounded "the request check" python3 "$checks" page-requests "$work/net.json")
[ -z "$requests" ] || fx_fail "the page asked for: $requests"
# The check sees a page that does fetch: the same page, its policy gone and
# a picture from elsewhere added.
sed -e '/Content-Security-Policy/d' -e 's|<main>|<main><img src="https://fetch.invalid/x.png">|' \
  "$work/page.html" >"$work/fetching.html"
fx_browser "print the fetching page" --no-pdf-header-footer --log-net-log="$work/fetching.json" \
  --net-log-capture-mode=Default --print-to-pdf="$work/fetching.pdf" "file://$work/fetching.html"
fx_expect_eq "$(fx_bounded "the request check" python3 "$checks" page-requests "$work/fetching.json")" "https://fetch.invalid/x.png" \
  "the request of a page that fetches"

fx_browser "photograph the page" --window-size=900,1200 --screenshot="$work/shot.png" "file://$work/page.html"
read -r size inked red <<<"$(fx_bounded "the ink count" python3 "$checks" ink "$work/shot.png" --colour c62828 | tr '\n' ' ')"
fx_expect_eq "$size" "900x1200" "the picture's size"
awk -v i="${inked#inked=}" -v r="${red#c62828=}" 'BEGIN { exit !(i > 3 && r > 0.1) }' ||
  fx_fail "the picture looks blank or has no red root markers ($inked $red)"

# A teacher's own rule, added to the style sheet, recolours the roots.
sed 's|^</style>|.marker.root circle{fill:#2e7d32;stroke:#1b5e20}\n</style>|' "$work/page.html" >"$work/green.html"
fx_browser "photograph the restyled page" --window-size=900,1200 --screenshot="$work/green.png" \
  "file://$work/green.html"
read -r _ _ red green <<<"$(fx_bounded "the ink count" python3 "$checks" ink "$work/green.png" --colour c62828 --colour 2e7d32 | tr '\n' ' ')"
awk -v r="${red#c62828=}" -v g="${green#2e7d32=}" 'BEGIN { exit !(r == 0 && g > 0.1) }' ||
  fx_fail "the added rule did not recolour the roots ($red $green)"

# The seven patterns of G major print as the PDF draws them: one page, each
# title once.
mapfile -t titles < <(fp -f text --positions nps -k G Major | grep ', position ')
fp -f html --positions nps -k G Major -o "$work/positions.html" || fx_fail "fretolux-print -f html --positions failed"
fx_browser "print the positions" --no-pdf-header-footer --print-to-pdf="$work/positions.pdf" \
  "file://$work/positions.html"
fx_expect_eq "$(pages_of "$work/positions.pdf")" 1 "printed pages of the seven patterns"
pdftotext -raw "$work/positions.pdf" - | tr '\f\n' '  ' >"$work/positions.txt"
for title in "${titles[@]}"; do
  fx_expect_eq "$(grep -oF -- "$title" "$work/positions.txt" | wc -l)" 1 "\"$title\" printed"
done

# Letter paper, as the print style sheet names it.
fp -f html --all --paper letter -o "$work/letter.html" || fx_fail "fretolux-print --paper letter failed"
fx_browser "print the letter page" --no-pdf-header-footer --print-to-pdf="$work/letter.pdf" "file://$work/letter.html"
expect_paper "$work/letter.pdf" 612 792 "the letter page"
fx_pass
