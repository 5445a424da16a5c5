#!/usr/bin/env bash
# Starting in a directory without "arpegfil" ends start-up with runtime
# error 2, and the report stays readable in the shell after the program ends.
# Usage: test_library_missing.sh <path-to-fretolux> <build-dir>
set -euo pipefail
binary=$(realpath "$1")
build_dir=$(realpath "$2")

work=$(mktemp -d)
socket="fretolux-library-missing-$$"
# tmux leaves its server's socket behind: it goes in a folder of the test's.
sockets=$(mktemp -d)
export TMUX_TMPDIR=$sockets
# Each tmux call gives up after 10 s rather than hang the test.
tm() { timeout 10 tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tm kill-server 2>/dev/null || true
  # The pane's shell may still be going away; a second try clears what it left.
  rm -rf "$work" 2>/dev/null || { sleep 0.2; rm -rf "$work" 2>/dev/null; } || true
  rm -rf "$sockets" 2>/dev/null || true
}
trap cleanup EXIT

cp "$build_dir/library/scalefil" "$build_dir/library/tuningfi" "$work/"

tm new-session -d -x 80 -y 25 -c "$work" \
  "env -i PATH=/usr/bin:/bin TERM=xterm-256color HOME=$work HISTFILE= bash --norc --noprofile"
tm set-option -g status off
tm send-keys -t 0 "'$binary'; echo status=\$?" Enter

screen=""
deadline=$((SECONDS + 10))
while [ $SECONDS -lt $deadline ]; do
  screen=$(tm capture-pane -p -t 0) || true
  if grep -q '^status=' <<<"$screen"; then break; fi
  sleep 0.1
done

fail() {
  echo "FAIL: $1"
  echo "--- pane ---"
  echo "$screen"
  exit 1
}
grep -q '^status=' <<<"$screen" || fail "timed out after 10 s waiting for the program to end (status= in the pane)"
grep -q 'Runtime error 002 at ' <<<"$screen" || fail "no runtime error 002 report in the shell"
grep -q '^status=2$' <<<"$screen" || fail "exit status is not 2"
if grep -q 'Set current scale' <<<"$screen"; then fail "the main menu was drawn before the error"; fi
echo "PASS"
