# Sourced by the tools that put a screen of Fretolux into README.md: the
# program runs in a private 80 by 25 tmux pane beside a copy of the shipped
# library, and the settled screen becomes a marked block of the README.
# The caller sets tool, repo, begin_marker and end_marker, then calls
#   screen_open [--print] [PROGRAM [LIBRARY_DIR]]   sets program and library
#   screen_run COMMAND...                           starts the pane
#   settle TEXT                                     leaves the screen in $screen
#   screen_write                                    README.md, or stdout with --print

screen_open() {
  print_only=0
  if [ "${1-}" = --print ]; then
    print_only=1
    shift
  fi
  program=$(readlink -f "${1:-$repo/build/fretolux}")
  library=${2:-$(dirname "$program")/library}
  [ -x "$program" ] || { echo "$tool: no program at $program (build first)" >&2; exit 1; }

  # tmux and the program both need a UTF-8 locale for the frame glyphs.
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
  work=$(mktemp -d)
  socket=$work/tmux.socket
  trap screen_cleanup EXIT

  mkdir "$work/run"
  for name in scalefil arpegfil tuningfi; do
    cp "$library/$name" "$work/run/$name"
  done
  # No status line: the pane is the whole 80 by 25 window.
  printf 'set -g status off\n' >"$work/tmux.conf"
}

tmux_() { timeout 10 tmux -u -S "$socket" -f "$work/tmux.conf" "$@"; } # never hangs

screen_cleanup() {
  tmux_ kill-server >/dev/null 2>&1 || true
  # The server may still be removing its socket; a second try clears it.
  rm -rf "$work" 2>/dev/null || { sleep 0.2; rm -rf "$work" 2>/dev/null; } || true
}

screen_run() {
  tmux_ new-session -d -x 80 -y 25 -c "$work/run" "$(printf '%q ' "$@")"
}

# settle TEXT: waits until TEXT is on the screen and two captures a moment
# apart agree, for 10 s at most.
settle() {
  screen=
  local now deadline=$((SECONDS + 10))
  while [ $SECONDS -lt $deadline ]; do
    sleep 0.1
    now=$(tmux_ capture-pane -p 2>/dev/null) || continue
    if [ -n "$screen" ] && [ "$now" = "$screen" ] && grep -qF "$1" <<<"$now"; then
      return 0
    fi
    screen=$now
  done
  echo "$tool: \"$1\" did not appear within 10 s" >&2
  exit 1
}

screen_write() {
  local block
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
    return 0
  fi
  printf '%s\n' "$block" >"$work/block"
  bash "$repo/tools/readme-block.sh" replace "$begin_marker" "$end_marker" "$work/block" "$repo/README.md"
  echo "$tool: README.md updated"
}
