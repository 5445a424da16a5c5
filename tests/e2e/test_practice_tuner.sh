#!/usr/bin/env bash
# fretolux-practice listens: the tuner reads a recorded guitar and bass,
# from a WAV file given as --input and live through ALSA's capture (the
# file plugin playing a recording as the sound card's input); a capture
# device that is not there is said on the screen and nothing breaks; bad
# input is one line and status 2.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"
FX_BINARY=$FX_BUILD/fretolux-practice
[[ -x $FX_BINARY ]] || fx_fail "no fretolux-practice at $FX_BINARY"
render=$FX_BUILD/tests/render_take
[[ -x $render ]] || fx_fail "no render_take at $render"

# A steel-string guitar's low E struck every second, bent 20 cents flat
# (the sound font's own sample is a few cents sharp), and a five-string
# bass's low B in tune.
status=0
fx_bounded "render_take of a guitar" "$render" "$FX_WORK/flat-e.wav" 25 40 -20 20 || status=$?
[ "$status" -ne 77 ] || { echo "SKIP: no sound font to render a guitar with"; exit 77; }
[ "$status" -eq 0 ] || fx_fail "render_take failed ($status)"
fx_bounded "render_take of a bass" "$render" "$FX_WORK/low-b.raw" 33 23 0 20 || fx_fail "render_take of a bass failed"

fx_start_pane
fx_run_program --input "$FX_WORK/flat-e.wav" tuner
fx_wait_for_row 1 "Fretolux practice: Tuner"
fx_wait_for_row 3 "Tuning E2 A2 D3 G3 B3 E4    A4 = 440 Hz    in tune within 5 cents"
fx_wait_for_row 19 "Listening."
fx_wait_for_row 6 "Note     E2   -"
fx_wait_for_row 8 "String   6 (E2): -"
fx_wait_for_row 8 "cents: flat, tune up"
fx_type q
fx_expect_eq "$(fx_wait_for_status)" 0 "the tuner's exit status"
fx_expect_terminal_restored

# The same program on the sound card's input: ALSA's default capture device
# is a file of the bass's samples.
cat >"$FX_HOME/.asoundrc" <<ALSA
pcm.!default {
  type plug
  slave {
    pcm "recorded_input"
    format S16_LE
    rate 48000
    channels 1
  }
}
pcm.recorded_input {
  type file
  slave.pcm "null"
  file "/dev/null"
  infile "$FX_WORK/low-b.raw"
  format "raw"
}
ALSA
fx_run_program tuner --instrument bass5
fx_wait_for_row 3 "Tuning B0 E1 A1 D2 G2"
fx_wait_for_row 6 "Note     B0"
fx_wait_for_row 8 "String   5 (B0): "
fx_type q
fx_expect_eq "$(fx_wait_for_status)" 0 "the tuner's exit status on the capture device"
fx_expect_terminal_restored

# u opens the tuner from another screen, and q brings that screen back.
fx_run_program --input "$FX_WORK/flat-e.wav" --silent drill -L "$FX_BUILD/library" "minor pent" -k A --bpm 60
fx_wait_for_row 1 "Drill: A Minor pentatonic"
fx_type u
fx_wait_for_row 1 "Fretolux practice: Tuner"
fx_wait_for_row 8 "String   6 (E2): -"
fx_type q
fx_wait_for_row 1 "Drill: A Minor pentatonic"
fx_wait_for_row 3 "Tempo 60 bpm"
fx_type q
fx_expect_eq "$(fx_wait_for_status)" 0 "the drill's exit status after the tuner"
fx_expect_terminal_restored

# No such capture device: said once on the screen, the tuner still runs.
fx_run_program --input nosuchcard tuner
fx_wait_for_row 19 "Cannot listen: no capture device 'nosuchcard' (or it is busy)."
fx_type q
fx_expect_eq "$(fx_wait_for_status)" 0 "the tuner's exit status without a device"
fx_expect_terminal_restored

# Bad input: one line on standard error, status 2, nothing on standard output.
printf 'C E G\n' >"$FX_WORK/notes.txt"
fx_expect_bad_input "--input $FX_WORK/notes.txt tuner"
grep -q "notes.txt is not a sound file" "$FX_WORK/bad.err" || fx_fail "the text file's refusal: $(cat "$FX_WORK/bad.err")"
for arguments in "--a4 500 tuner" "--latency -3 tuner" "tuner --tolerance 0"; do
  fx_expect_bad_input "$arguments"
done
fx_pass
