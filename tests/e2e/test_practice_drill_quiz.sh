#!/usr/bin/env bash
# fretolux-practice as a user practises: a drill in time over the shipped
# library, a neck quiz answered by keys, then the progress file read back by
# `progress --json`; the terminal given back after each, and bad input said
# in one line with status 2.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"
FX_BINARY=$FX_BUILD/fretolux-practice
[[ -x $FX_BINARY ]] || fx_fail "no fretolux-practice at $FX_BINARY"
library=$FX_BUILD/library
state=$FX_HOME/.local/state/fretolux/practice.jsonl

fx_start_pane
# 299 notes a minute: a pass of the twenty notes in thirds takes 4 s.
fx_run_program drill -L "$library" "minor pent" -k A --sequence thirds --bpm 299 --silent
fx_wait_for_row 1 "Drill: A Minor pentatonic, position 1 of 5 (nps), thirds"
# The first box at the fifth fret: A and C on the low E string (row 10).
fx_wait_for_row 10 "E   ───│─A─│───│───│─C─│"
fx_wait_for_row 3 "Pass 2, note"
fx_type +
fx_wait_for_row 3 "Tempo 300 bpm"
# Ctrl-C ends it as it ends the program, the terminal given back.
fx_keys C-c
fx_expect_eq "$(fx_wait_for_status)" 255 "the drill's exit status after Ctrl-C"
fx_expect_terminal_restored
[[ -s $state ]] || fx_fail "the drill's pass was not recorded in $state"

fx_run_program quiz --strings 6 --frets 5 --questions 2
fx_wait_for_row 17 "Which note is at string 6, fret 5?"
fx_type a
fx_keys Enter
fx_wait_for_row 19 "Right: A."
fx_type c
fx_keys Enter
fx_wait_for_row 3 "Questions 2    Right 1 of 2"
fx_wait_for_row 19 "Not quite: it was A, not C."
fx_type q
fx_expect_eq "$(fx_wait_for_status)" 0 "the quiz's exit status"
fx_expect_terminal_restored

fx_bounded "progress --json" env -i HOME="$FX_HOME" "$FX_BINARY" progress --json >"$FX_WORK/progress.json" ||
  fx_fail "progress --json failed"
fx_bounded "the progress check" python3 - "$FX_WORK/progress.json" <<'PY' || fx_fail "progress --json: $(cat "$FX_WORK/progress.json")"
import json, sys
p = json.load(open(sys.argv[1]))
day = p["days"][0]
assert len(p["days"]) == 1 and day["answers"] == 2 and day["right"] == 1 and day["passes"] >= 1, day
drill = p["drills"][0]
assert drill["item"] == "A Minor pentatonic nps 1 thirds" and drill["best_tempo"] == 299, drill
assert p["quiz_mistakes"] == [{"string": 6, "fret": 5, "count": 1}], p["quiz_mistakes"]
assert p["confused"] == [{"expected": "A", "given": "C", "count": 1}], p["confused"]
PY

# A string a click: the A string's D and E on one click, the D string's
# next (150 clicks a minute: the second click 2 s in, again every 2.4 s).
fx_run_program drill -L "$library" "minor pent" -k A --per-click string --bpm 150 --silent
fx_wait_for_row 1 "(nps), strings up"
fx_wait_for_row 3 ", click 2 of 6 (string 5): D E, next G A"
fx_type q
fx_expect_eq "$(fx_wait_for_status)" 0 "the string-a-click drill's exit status"
fx_expect_terminal_restored

# Bad input: one line on standard error, status 2, the terminal untouched.
for arguments in "metronome --bpm 0" "metronome --meter 5/8" "drill -L $library Nosuch" "drill -L $library Dorian -k H" \
  "drill -L $library Dorian --sequence thirds --per-click string"; do
  fx_expect_bad_input "$arguments"
done
fx_pass
