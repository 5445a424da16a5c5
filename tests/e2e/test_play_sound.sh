#!/usr/bin/env bash
# Presses p in the real program and listens to what ALSA was given: the
# pane's private HOME points the default PCM at the "file" plugin, so the
# tones land in a raw file (S16_LE, mono, 48000 Hz whatever the program asks
# for: the plug layer converts) and nothing on the machine changes. Both
# voices, the square wave of a plain start and --voice pluck, play the same
# notes for the same times.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"

rate=48000
tool="$FX_BUILD/tests/tone_segments"
[[ -x $tool ]] || fx_fail "no analysis tool at $tool"
for file in scalefil arpegfil tuningfi; do
  [[ -f $FX_BUILD/library/$file ]] || fx_fail "no shipped library file $FX_BUILD/library/$file"
  cp "$FX_BUILD/library/$file" "$FX_RUN/"
done

capture="$FX_WORK/out.raw"
cat >"$FX_HOME/.asoundrc" <<ALSA
pcm.!default {
  type plug
  slave {
    pcm "fretolux_capture"
    format S16_LE
    rate $rate
    channels 1
  }
}
pcm.fretolux_capture {
  type file
  slave.pcm "null"
  file "$capture"
  format "raw"
}
ALSA

# listen [OPTIONS...]: one run of p, its tones checked.
listen() {
  fx_start_pane
  rm -f "$capture"
  fx_run_program "$@"
  fx_wait_for_row 20 "The notes of C"
  before=$(fx_screen)

  fx_keys p
  # The run takes 1.5 s; wait until the captured audio stops growing.
  size=-1
  settled=no
  deadline=$((SECONDS + 15))
  while [ $SECONDS -lt $deadline ]; do
    sleep 0.25
    now=$(stat -c %s "$capture" 2>/dev/null || echo 0)
    if [[ $now -gt 0 && $now -eq $size ]]; then
      settled=yes
      break
    fi
    size=$now
  done
  [[ -s $capture ]] || fx_fail "no audio reached ALSA within 15 s"
  [ $settled = yes ] || fx_fail "timed out after 15 s waiting for the captured audio to stop growing"
  fx_expect_eq "$(fx_screen)" "$before" "the screen after playing"

  fx_type q
  fx_expect_eq "$(fx_wait_for_status)" 0 "exit status"

  # One line per tone: hertz, start ms, duration ms.
  mapfile -t tones < <("$tool" "$capture" "$rate")
  echo "heard (${*:-square}):"
  printf '  %s\n' "${tones[@]}"

  # within VALUE WANTED TOLERANCE
  within() { awk -v v="$1" -v w="$2" -v t="$3" 'BEGIN { d = v - w; if (d < 0) d = -d; exit !(d <= t) }'; }

  expected_hz=(262 294 330 349 392 440 494 524)
  expected_ms=(200 200 200 200 200 200 200 100)
  [[ ${#tones[@]} -eq ${#expected_hz[@]} ]] || fx_fail "${*:-square}: heard ${#tones[@]} tones, expected ${#expected_hz[@]}"
  previous_end=""
  for i in "${!expected_hz[@]}"; do
    read -r hz start ms <<<"${tones[$i]}"
    want=${expected_hz[$i]}
    within "$hz" "$want" "$(awk -v w="$want" 'BEGIN { print w * 0.005 }')" ||
      fx_fail "${*:-square}: tone $((i + 1)) sounded at $hz Hz, expected $want"
    within "$ms" "${expected_ms[$i]}" 3 || fx_fail "${*:-square}: tone $((i + 1)) lasted $ms ms, expected ${expected_ms[$i]}"
    # The next tone starts as the previous one stops.
    [[ -z $previous_end ]] || within "$start" "$previous_end" 3 ||
      fx_fail "${*:-square}: tone $((i + 1)) starts at $start ms, the previous one ended at $previous_end ms"
    previous_end=$(awk -v s="$start" -v d="$ms" 'BEGIN { print s + d }')
  done
}

listen
listen --voice pluck
fx_pass
