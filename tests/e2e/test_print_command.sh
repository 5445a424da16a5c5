#!/usr/bin/env bash
# fretolux-print as a user runs it: the real binary on the shipped library,
# each format for one scale and one arpeggio, the SVG read by a real XML
# parser and drawn by a real SVG renderer, its markers against the JSON, the
# left-handed neck mirrored, a fret window, interval labels, every bad input
# with its status and its one line, the ANSI default on a terminal (tmux), and
# the installed command falling back to the installed shipped library.
# Usage: test_print_command.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"
work=$FX_WORK
build_dir=$FX_BUILD
print=$build_dir/fretolux-print
library=$build_dir/library
[ -x "$print" ] || fx_fail "no fretolux-print in $build_dir"
for tool in xmllint rsvg-convert python3; do
  command -v "$tool" >/dev/null || fx_fail "$tool is missing (tools/setup-dependencies.sh test installs it)"
done

fp() { fx_bounded "fretolux-print $*" "$print" -L "$library" "$@"; }
# fail MESSAGE [LABEL DETAILS]: the details before the pane.
fail() {
  [ -z "${3-}" ] || printf '%s\n' "--- $2 ---" "$3"
  fx_fail "$1"
}

# --- The done-when line, then each format for a scale and an arpeggio.
fp -k F Major >"$work/f-major.txt" || fx_fail "fretolux-print -k F Major failed"
fx_expect_eq "$(head -n 1 "$work/f-major.txt")" "The notes of F Major are F G A Bb C D E" "F major's notes line"
fx_expect_eq "$(sed -n 3p "$work/f-major.txt")" "  E -E--||(F)-|----|-G--|----|-A--|-Bb-|----|-C--|----|-D--|----|-E--|" \
  "F major's top row"
fx_expect_eq "$(wc -l <"$work/f-major.txt")" 10 "lines of one text diagram"

items=("-k Eb Dorian" "-a -k C Dominant 7th #9")
for index in 0 1; do
  read -r -a args <<<"${items[$index]}"
  fp "${args[@]}" -f text >"$work/$index.txt" || fx_fail "text for ${items[$index]}"
  fp "${args[@]}" -f ansi >"$work/$index.ansi" || fx_fail "ansi for ${items[$index]}"
  fp "${args[@]}" -f json >"$work/$index.json" || fx_fail "json for ${items[$index]}"
  fp "${args[@]}" -f svg -o "$work/$index.svg" || fx_fail "svg for ${items[$index]}"
  fp "${args[@]}" -f svg --left-handed -o "$work/$index-left.svg" || fx_fail "left-handed svg for ${items[$index]}"
  fp "${args[@]}" -f json --frets 5-17 -l intervals >"$work/$index-window.json" || fx_fail "window json"
  fp "${args[@]}" -f svg --frets 5-17 -l intervals --left-handed -o "$work/$index-window.svg" || fx_fail "window svg"
  grep -q $'\e\\[1;31m' "$work/$index.ansi" || fx_fail "the ansi output sets no root apart"
  if grep -q $'\e' "$work/$index.txt"; then fx_fail "the text output holds escape sequences"; fi
  for svg in "$work/$index.svg" "$work/$index-left.svg" "$work/$index-window.svg"; do
    xmllint --noout "$svg" 2>"$work/xmllint.err" || fail "$svg is no well-formed XML" "xmllint" "$(cat "$work/xmllint.err")"
    fx_bounded "rsvg-convert to draw $svg" rsvg-convert "$svg" -o "$svg.png" 2>"$work/rsvg.err" || fx_fail "rsvg-convert cannot draw $svg"
    [ ! -s "$work/rsvg.err" ] || fail "rsvg-convert complained about $svg" "stderr" "$(cat "$work/rsvg.err")"
    [ "$(head -c 8 "$svg.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fx_fail "no PNG drawn from $svg"
  done
done
fx_expect_eq "$(head -n 1 "$work/0.txt")" "The notes of Eb Dorian are Eb F Gb Ab Bb C Db" "Eb dorian's notes line"
fx_expect_eq "$(head -n 1 "$work/1.txt")" "The notes of C Dominant 7th #9 are C D# E G Bb" "C7#9's notes line"

# The SVG markers are the JSON positions, each with its note and interval;
# the left-handed picture puts every marker at the mirror image of its place,
# and the window and label options reach both formats.
fx_bounded "the SVG and JSON comparison" python3 - "$work" <<'EOF' || fx_fail "the SVG and the JSON disagree (see above)"
import json, sys, xml.etree.ElementTree as ET
work = sys.argv[1]
ns = {"s": "http://www.w3.org/2000/svg"}

def markers(path):
    root = ET.parse(path).getroot()
    width = float(root.get("width"))
    found = {}
    for g in root.iter("{http://www.w3.org/2000/svg}g"):
        classes = (g.get("class") or "").split()
        if "marker" not in classes:
            continue
        key = (int(g.get("data-string")), int(g.get("data-fret")))
        circle = g.find("s:circle", ns)
        text = g.find("s:text", ns)
        found[key] = (g.get("data-note"), g.get("data-interval"), "root" in classes,
                      float(circle.get("cx")), text.text if text is not None else None)
    return width, found

def fail(message):
    print("FAIL:", message)
    sys.exit(1)

for index in ("0", "1"):
    data = json.load(open(f"{work}/{index}.json"))
    positions = {(p["string"], p["fret"]): (p["note"], p["interval"], p["root"]) for p in data["positions"]}
    if not positions:
        fail("no positions in the json")
    width, right = markers(f"{work}/{index}.svg")
    _, left = markers(f"{work}/{index}-left.svg")
    if {k: v[:3] for k, v in right.items()} != positions:
        fail(f"{index}: svg markers are not the json positions")
    if set(left) != set(right):
        fail(f"{index}: the left-handed svg has other markers")
    for key, marker in right.items():
        if abs(left[key][3] - (width - marker[3])) > 0.01:
            fail(f"{index}: marker {key} is not mirrored ({marker[3]} vs {left[key][3]} in {width})")
        if marker[4] != marker[0]:
            fail(f"{index}: marker {key} shows {marker[4]}, not its note")
    if data["frets"] != [0, 12] or any(not 0 <= fret <= 12 for _, fret in positions):
        fail(f"{index}: the default window is not 0-12")
    window = json.load(open(f"{work}/{index}-window.json"))
    if window["frets"] != [5, 17] or any(not 5 <= p["fret"] <= 17 for p in window["positions"]):
        fail(f"{index}: --frets 5-17 shows frets outside 5-17")
    wanted = {(p["string"], p["fret"]): p["interval"] for p in window["positions"]}
    _, shown = markers(f"{work}/{index}-window.svg")
    if {k: v[4] for k, v in shown.items()} != wanted:
        fail(f"{index}: --labels intervals does not label the svg markers with the json intervals")
    # Left-handed, the higher fret lies further left on the same string.
    if not all(shown[(s, f)][3] > shown[(s, g)][3] for (s, f) in shown for (t, g) in shown if s == t and f < g):
        fail(f"{index}: the left-handed window does not run from right to left")
EOF

# The text output left-handed and in a window: labels on the right, fret
# numbers falling from 17 to 5, the root in brackets as its interval.
fp -a -k C "Dominant 7th #9" --left-handed --frets 5-17 -l intervals >"$work/left.txt"
fx_expect_eq "$(sed -n 3p "$work/left.txt")" "|----|----|-5--|----|----|-3--|-#9-|----|----|(1)-|----|-b7-|----| E" \
  "the left-handed top row"
fx_expect_eq "$(sed -n 9p "$work/left.txt" | tr -s ' ')" " 17 16 15 14 13 12 11 10 9 8 7 6 5" "left-handed fret numbers"

# --- Every bad input: status 2 (1 for files) and one line naming what is accepted.
check_error() {
  local expected_status=$1 expected_start=$2
  shift 2
  local status=0
  fx_bounded "fretolux-print $*" "$print" "$@" >"$work/out" 2>"$work/err" || status=$?
  fx_expect_eq "$status" "$expected_status" "status of fretolux-print $*"
  fx_expect_eq "$(wc -l <"$work/err")" 1 "lines on stderr for fretolux-print $*"
  case "$(cat "$work/err")" in
    "$expected_start"*) ;;
    *) fx_fail "fretolux-print $*: stderr is '$(cat "$work/err")', not '$expected_start...'" ;;
  esac
  [ ! -s "$work/out" ] || fx_fail "fretolux-print $* wrote to stdout"
}
check_error 2 'fretolux-print: bad key "H": use one of C C# Db D D# Eb E F F# Gb G G# Ab A A# Bb B E# Fb B# Cb' \
  -L "$library" -k H Major
check_error 2 'fretolux-print: no tuning "Nashville": give a tuning of the library (--list tunings) or 4 to 8 notes' \
  -L "$library" -t Nashville Major
check_error 2 'fretolux-print: bad tuning "E A D": 3 notes: a tuning has 4 to 8' -L "$library" -t "E A D" Major
check_error 2 'fretolux-print: bad --frets "00-12": use A-B' -L "$library" --frets 00-12 Major
check_error 2 'fretolux-print: bad --frets "5-30": use A-B with 0 <= A < B <= 24, such as 5-17' \
  -L "$library" --frets 5-30 Major
check_error 2 'fretolux-print: bad --labels "fingers": use names, intervals or dots' -L "$library" -l fingers Major
check_error 2 'fretolux-print: bad --format "ps": use text, ansi, svg, json, png, pdf or html' -L "$library" -f ps Major
check_error 2 'fretolux-print: bad --spelling "both": use key, sharps or flats' -L "$library" --spelling both Major
check_error 2 'fretolux-print: no scale or arpeggio named "Doryan"; closest: Dorian' -L "$library" Doryan
check_error 2 'fretolux-print: "Dominant 9" fits several arpeggios: Dominant 9th, Dominant 9th ' \
  -L "$library" -a "Dominant 9"
check_error 2 'fretolux-print: unknown option --colour' -L "$library" --colour Major
check_error 2 'fretolux-print: no NAME given' -L "$library"
check_error 1 "fretolux-print: no library in $work/empty (--library)" -L "$work/empty" Major
check_error 1 "fretolux-print: $work/none/x.svg: No such file or directory" -L "$library" -o "$work/none/x.svg" Major

# --- On a terminal the default is ANSI: the root of C major bold and red.
mkdir -p "$FX_HOME"
fx_start_pane screen "$FX_RUN"
fx_type "$(printf '%q' "$print") -L $(printf '%q' "$library") --frets 0-3 Major; echo done-\$?"
fx_keys Enter
fx_wait_for 'done-0'
row=$(fx_screen | grep -n '^  B ' | head -n 1 | cut -d: -f1)
[ -n "$row" ] || fail "no B string row on the terminal" "screen" "$(fx_screen)"
# The B string's first fret is C, the root: "  B -B--||-C--|".
fx_expect_eq "$(fx_cell "$row" 12)" C "the root on the B string's first fret"
style=$(fx_style_at "$row" 12)
case $style in *"fg=31"*bold*) ;; *) fx_fail "the root is not bold red on a terminal: $style" ;; esac
# The other notes bold in the terminal's own colour, readable on a light
# background and a dark one.
case $(fx_style_at "$row" 6) in "fg=default bg=default bold"*) ;; *) fx_fail "the open B is not bold in the terminal's colour: $(fx_style_at "$row" 6)" ;; esac
# NO_COLOR: no colour; a window wider than the 80 columns of the pane comes
# as runs of frets one under the other, no row wrapped.
fx_type "clear; NO_COLOR=1 $(printf '%q' "$print") -L $(printf '%q' "$library") --frets 0-24 -a -l intervals 'Dominant 13th #11'; echo done2-\$?"
fx_keys Enter
fx_wait_for 'done2-0'
[ -z "$(fx_screen_escapes | grep -F $'\e[1;31m')" ] || fx_fail "NO_COLOR=1 on a terminal still gave colour"
numbers=0
while IFS= read -r shown; do
  case $shown in
    *[0-9]*) [ -n "${shown//[0-9 ]/}" ] || numbers=$((numbers + 1)) ;;
  esac
  case $shown in
    " "[A-G]*" "[-\|\(]*) case $shown in *"|") ;; *) fail "a string row was cut or wrapped" "screen" "$(fx_screen)" ;; esac ;;
  esac
done < <(fx_screen)
[ "$numbers" -ge 3 ] || fail "frets 0-24 did not come as runs under one another in 80 columns" "screen" "$(fx_screen)"

# --- Standard output that cannot be written: one line and status 1.
status=0
fp Major >/dev/full 2>"$work/full.err" || status=$?
fx_expect_eq "$status" 1 "status of fretolux-print Major >/dev/full"
fx_expect_eq "$(cat "$work/full.err")" "fretolux-print: standard output: No space left on device" \
  "the message for a full standard output"
status=0
fx_bounded "fretolux-print --help" "$print" --help >/dev/full 2>/dev/null || status=$?
fx_expect_eq "$status" 1 "status of fretolux-print --help >/dev/full"

# --- The done-when lines: standard tuning typed the guitarist's way, and a
# bass of four strings.
fx_expect_eq "$(fp -t "E A D G B E" Major)" "$(fp -t Standard Major)" "-t \"E A D G B E\" draws standard tuning"
fp --instrument bass -k E "Minor pentatonic" >"$work/bass.txt" || fx_fail "the bass diagram failed"
fx_expect_eq "$(grep -c '||' "$work/bass.txt")" 4 "strings of the bass diagram"
fx_expect_eq "$(sed -n 3p "$work/bass.txt")" "  G -G--||----|-A--|----|-B--|----|----|-D--|----|(E)-|----|----|-G--|" \
  "the bass's G string"

# --- A locale that is not UTF-8: every byte written is ASCII, names in the
# interactive program's stand-ins.
mkdir -p "$work/latin"
printf '%s\n' '\x9B\x9D\xE9 scale : 1 3 5' >"$work/latin/scales.txt"
fx_bounded "fretolux-library build items" "$build_dir/fretolux-library" build items "$work/latin/scales.txt" "$work/latin/scalefil" ||
  fx_fail "the library tool did not build the scale of code page 437 bytes"
cp "$library/arpegfil" "$library/tuningfi" "$work/latin/"
for format in text json svg; do
  (cd "$work/latin" && fx_bounded "fretolux-print --all -f $format" env LC_ALL=C "$print" --all -f "$format") >"$work/latin.$format" ||
    fx_fail "fretolux-print -f $format under LC_ALL=C failed"
  if LC_ALL=C grep -q '[^ -~]' <(tr -d '\n\t' <"$work/latin.$format"); then
    fail "-f $format under LC_ALL=C wrote a byte outside ASCII" "output" "$(od -c "$work/latin.$format" | head -n 20)"
  fi
done
grep -q '^The notes of C c' "$work/latin.text" || fail "the name's stand-ins are not in the notes line" "output" "$(cat "$work/latin.text")"

# --- From the build tree, with no library named and none here, the build's
# shipped library is read, and --verbose says so.
mkdir -p "$work/nowhere" "$work/nohome"
line=$(cd "$work/nowhere" && fx_bounded "fretolux-print without -L" env -u FRETOLUX_LIBRARY HOME="$work/nohome" XDG_DATA_HOME= "$print" --verbose -k F Major 2>"$work/where.err" | head -n 1)
fx_expect_eq "$line" "The notes of F Major are F G A Bb C D E" "the build tree's command without -L"
case "$(cat "$work/where.err")" in
  "fretolux-print: reading the shipped library in $build_dir/library: "*) ;;
  *) fx_fail "stderr does not say the build's library was read: $(cat "$work/where.err")" ;;
esac

# --- Installed: the command, its page, and the installed shipped library read
# from a folder that holds none.
fx_install_command fretolux-print /opt/fretolux-print-check
root=$FX_STAGED
mkdir -p "$work/elsewhere"
line=$(cd "$work/elsewhere" && fx_bounded "the installed fretolux-print" env -u FRETOLUX_LIBRARY HOME="$FX_HOME" "$root/bin/fretolux-print" -k F Major 2>"$work/installed.err" | head -n 1)
fx_expect_eq "$line" "The notes of F Major are F G A Bb C D E" "the installed command on the shipped library"
fx_expect_eq "$(cat "$work/installed.err")" "" "stderr of the installed command on the library expected"
[ -z "$(ls -A "$work/elsewhere")" ] || fx_fail "fretolux-print wrote into the folder it ran in"
fx_pass
