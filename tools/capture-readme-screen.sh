#!/usr/bin/env bash
# Puts the first screen of Fretolux, as the program draws it with the shipped
# library, into README.md between the main-screen markers.
#
#   tools/capture-readme-screen.sh [--print] [PROGRAM [LIBRARY_DIR]]
#
# PROGRAM defaults to build/fretolux and LIBRARY_DIR to the library/ folder
# beside it, where the build puts the shipped library files. With --print the
# block goes to standard output and README.md is left alone.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
readme=$repo/README.md
begin_marker='<!-- main screen: written by tools/capture-readme-screen.sh, do not edit by hand -->'
end_marker='<!-- end of main screen -->'

print_only=0
if [ "${1-}" = --print ]; then
  print_only=1
  shift
fi
program=$(readlink -f "${1:-$repo/build/fretolux}")
library=${2:-$(dirname "$program")/library}
[ -x "$program" ] || { echo "capture-readme-screen: no program at $program (build first)" >&2; exit 1; }

# tmux and the program both need a UTF-8 locale for the frame glyphs.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
work=$(mktemp -d)
socket=$work/tmux.socket
tmux_() { timeout 10 tmux -u -S "$socket" -f "$work/tmux.conf" "$@"; }  # never hangs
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
tmux_ new-session -d -x 80 -y 25 -c "$work/run" "$(printf '%q' "$program")"

# The first screen is done when the help indicator is up and two captures a
# moment apart agree.
screen=
deadline=$((SECONDS + 10))
while [ $SECONDS -lt $deadline ]; do
  sleep 0.1
  now=$(tmux_ capture-pane -p 2>/dev/null) || continue
  if [ -n "$screen" ] && [ "$now" = "$screen" ] && grep -q 'Help is On' <<<"$now"; then
    break
  fi
  screen=$now
done
grep -q 'Help is On' <<<"$screen" || { echo "capture-readme-screen: the main screen did not appear within 10 s" >&2; exit 1; }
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
echo "capture-readme-screen: README.md updated"
