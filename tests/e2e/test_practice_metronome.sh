#!/usr/bin/env bash
# fretolux-practice's metronome, live: 20 s of clicks at 137 bpm in triplets
# through ALSA (the pane's HOME points the default device at the file plugin,
# so the stream lands in a raw file and nothing on the machine changes), the
# beat on the screen, keys that change it, and the terminal given back. Every
# onset in the file must sit within 1 ms of its ideal place.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"
FX_BINARY=$FX_BUILD/fretolux-practice
[[ -x $FX_BINARY ]] || fx_fail "no fretolux-practice at $FX_BINARY"

capture="$FX_WORK/clicks.raw"
cat >"$FX_HOME/.asoundrc" <<ALSA
pcm.!default {
  type plug
  slave {
    pcm "practice_capture"
    format S16_LE
    rate 48000
    channels 1
  }
}
pcm.practice_capture {
  type file
  slave.pcm "null"
  file "$capture"
  format "raw"
}
ALSA

fx_start_pane
fx_run_program metronome --bpm 137 --subdivision 3
fx_wait_for_row 1 "Fretolux practice: Metronome"
fx_wait_for_row 3 "Tempo 137 bpm    Meter 4/4    Subdivision 3"
fx_screen_lacks "No sound" || fx_fail "the metronome found no sound device through the file plugin"
# The bar counts on with the clicks.
fx_wait_for_row 3 "Bar 3"
started=$SECONDS
while [ $((SECONDS - started)) -lt 20 ]; do sleep 1; done
fx_type q
fx_expect_eq "$(fx_wait_for_status)" 0 "exit status"
fx_expect_terminal_restored

[[ -s $capture ]] || fx_fail "no audio reached ALSA"
report=$(fx_bounded "the onset analysis" python3 - "$capture" <<'PY'
import array, sys
samples = array.array("h")
with open(sys.argv[1], "rb") as f:
    samples.frombytes(f.read())
onsets, silent = [], 240
for i, s in enumerate(samples):
    if s == 0:
        silent += 1
        continue
    if silent >= 240:
        onsets.append(i)
    silent = 0
spacing = 60 * 48000 / (137 * 3)
worst = max(abs(at - (onsets[0] + k * spacing)) for k, at in enumerate(onsets))
print(len(onsets), round(worst * 1000 / 48000, 3), round((onsets[-1] - onsets[0]) / 48000, 1))
PY
)
read -r count worst_ms span_s <<<"$report"
echo "onsets: $count, worst error $worst_ms ms over $span_s s"
awk -v s="$span_s" 'BEGIN { exit !(s >= 20) }' || fx_fail "the clicks covered $span_s s, expected at least 20 s"
awk -v w="$worst_ms" 'BEGIN { exit !(w <= 1) }' || fx_fail "an onset was $worst_ms ms from its place (at most 1 ms)"
fx_pass
