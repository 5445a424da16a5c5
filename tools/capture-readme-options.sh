#!/usr/bin/env bash
# Puts a screen of Fretolux with its options on, as the program draws it with
# the shipped library (F major, note names, position 1), into README.md
# between the options-screen markers.
#
#   tools/capture-readme-options.sh [--print] [PROGRAM [LIBRARY_DIR]]
#
# PROGRAM defaults to build/fretolux and LIBRARY_DIR to the library/ folder
# beside it, where the build puts the shipped library files. With --print the
# block goes to standard output and README.md is left alone.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
readme=$repo/README.md
begin_marker='<!-- options screen: written by tools/capture-readme-options.sh, do not edit by hand -->'
end_marker='<!-- end of options screen -->'
options=(--spelling key --root --labels intervals --left-handed --positions nps --voice pluck)

print_only=0
if [ "${1-}" = --print ]; then
  print_only=1
  shift
fi
program=$(readlink -f "${1:-$repo/build/fretolux}")
library=${2:-$(dirname "$program")/library}
[ -x "$program" ] || { echo "capture-readme-options: no program at $program (build first)" >&2; exit 1; }

# tmux and the program both need a UTF-8 locale for the frame glyphs.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
work=$(mktemp -d)
socket=$work/tmux.socket
tmux_() { tmux -u -S "$socket" -f "$work/tmux.conf" "$@"; }
cleanup() {
  tmux_ kill-server >/dev/null 2>&1 || true
  # The server may still be removing its socket; a second try clears it.
  rm -rf "$work" 2>/dev/null || { sleep 0.2; rm -rf "$work" 2>/dev/null; } || true
}
trap cleanup EXIT

mkdir "$work/run"
for name in scalefil arpegfil tuningfi; do
  cp "$library/$name" "$work/run/$name"
done

# No status line: the pane is the whole 80 by 25 window.
printf 'set -g status off\n' >"$work/tmux.conf"
# No configuration file but the options given here.
tmux_ new-session -d -x 80 -y 25 -c "$work/run" "$(printf '%q ' "$program" --no-config "${options[@]}")"

# settle TEXT: waits until TEXT is on the screen and two captures a moment
# apart agree; the screen is then in $screen.
settle() {
  screen=
  local now
  for _ in $(seq 1 100); do
    sleep 0.1
    now=$(tmux_ capture-pane -p 2>/dev/null) || continue
    if [ -n "$screen" ] && [ "$now" = "$screen" ] && grep -qF "$1" <<<"$now"; then
      return 0
    fi
    screen=$now
  done
  echo "capture-readme-options: \"$1\" never appeared" >&2
  exit 1
}
settle 'Help is On'
# The key of F; d twice: intervals, then note names; r: the first position.
tmux_ send-keys k
settle 'Select key'
tmux_ send-keys Right Right Right Right Right Enter
settle 'The notes of F Major'
tmux_ send-keys d d
settle 'Bb'
tmux_ send-keys r
settle 'position 1 of'
tmux_ send-keys q

block=$(
  echo "$begin_marker"
  echo '```text'
  # All 25 rows, the blank ones above the diagram included.
  printf '%s\n' "$screen" | sed 's/[[:space:]]*$//'
  echo '```'
  echo "$end_marker"
)

if [ "$print_only" -eq 1 ]; then
  printf '%s\n' "$block"
  exit 0
fi

printf '%s\n' "$block" >"$work/block"
bash "$repo/tools/readme-block.sh" replace "$begin_marker" "$end_marker" "$work/block" "$readme"
echo "capture-readme-options: README.md updated"
