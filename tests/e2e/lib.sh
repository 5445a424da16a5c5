#!/usr/bin/env bash
# Shared helpers for the end-to-end tests: the real program in a detached
# 80 by 25 tmux pane on a private server (tmux -L), real keys in, the pane's
# text and colours out. Source it, then call fx_init with the test's
# arguments:
#
#   source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
#   fx_init "$@"                 # FX_BINARY, FX_BUILD, FX_WORK, FX_RUN
#   fx_start_pane                # a plain shell in $FX_RUN
#   fx_run_program               # starts the program, records stty and status
#   fx_wait_for_row 18 'Help is On'
#   fx_keys F1 ; fx_type 'abc'
#   fx_wait_for_end; fx_status   # waits for the end, prints the exit status
#   fx_pass
#
# Rows and columns are 1-based, as on the program's screen.
set -euo pipefail
export LC_ALL=C.UTF-8  # bash counts characters, not bytes, in ${row:c:1}

FX_TIMEOUT=${FX_TIMEOUT:-10}  # seconds any one wait may take

fx_init() {
  FX_BINARY=$(realpath "$1")
  FX_BUILD=$(realpath "$2")
  FX_WORK=$(mktemp -d)
  FX_SOCKET="fretolux-e2e-$$-$RANDOM"
  # tmux leaves a server's socket behind when it ends: the test's servers
  # keep theirs in its own folder, which the cleanup removes.
  export TMUX_TMPDIR=$FX_WORK
  FX_RUN=$FX_WORK/run
  FX_HOME=$FX_WORK/home
  mkdir -p "$FX_RUN" "$FX_HOME"
  # An empty file is an empty list; the tests that need entries write their own.
  : >"$FX_RUN/scalefil"
  : >"$FX_RUN/arpegfil"
  : >"$FX_RUN/tuningfi"
  # Every run reads an empty configuration file (the pane's HOME), so the
  # whole suite shows that one changes nothing; test_options writes its own.
  mkdir -p "$FX_HOME/.config/fretolux"
  : >"$FX_HOME/.config/fretolux/config"
  trap fx_cleanup EXIT
}

fx_cleanup() {
  timeout "$FX_TIMEOUT" tmux -L "$FX_SOCKET" kill-server 2>/dev/null || true
  rm -rf "$FX_WORK" 2>/dev/null || true
}

# Every tmux call has a deadline of its own: a server that stops answering
# fails the call with a line saying so, never hangs the test.
fx_tmux() {
  local status=0
  timeout "$FX_TIMEOUT" tmux -L "$FX_SOCKET" -f /dev/null "$@" || status=$?
  [ $status -ne 124 ] || echo "tmux $1 got no answer within $FX_TIMEOUT s" >&2
  return $status
}

# fx_start_pane [TERM] [DIR]: a fresh pane with a plain shell and a short,
# predictable prompt. Any earlier pane is ended first.
fx_start_pane() {
  local term=${1:-screen} dir=${2:-$FX_RUN}
  fx_tmux kill-server 2>/dev/null || true
  # A server on its way out still answers on its socket for a moment, and a
  # new session sent there dies with it: each pane gets a server of its own.
  FX_PANES=$((${FX_PANES:-0} + 1))
  FX_SOCKET="${FX_SOCKET%-pane*}-pane$FX_PANES"
  fx_tmux new-session -d -x 80 -y 25 -c "$dir" \
    "env -i HOME='$FX_HOME' HISTFILE= TERM='$term' PATH=/usr/bin:/bin LANG=C.UTF-8 PS1='$ ' bash --norc --noprofile"
  fx_tmux set-option -g status off
  fx_wait_for '$'
}

fx_keys() { fx_tmux send-keys -t 0 "$@"; }          # tmux key names: F1 Up C-c Enter
# Esc on its own: a key that follows it within the escape delay (50 ms) is
# read as Alt with that key, so the next one waits a little longer.
fx_escape() {
  fx_keys Escape
  sleep 0.15
}
fx_type() { fx_tmux send-keys -t 0 -l "$1"; }       # literal text

fx_screen() { fx_tmux capture-pane -p -N -t 0; }     # text, trailing spaces kept
fx_screen_escapes() { fx_tmux capture-pane -p -e -N -t 0; }

fx_row() { fx_tmux capture-pane -p -N -t 0 -S $(($1 - 1)) -E $(($1 - 1)); }

# fx_cell ROW COL: the character shown there ("" past the row's end).
fx_cell() {
  local row
  row=$(fx_row "$1")
  printf '%s' "${row:$(($2 - 1)):1}"
}

# fx_style_at ROW COL: the cell's colours as "fg=30 bg=47", each an SGR
# number or "default", followed by " bold" and " reverse" when set.
fx_style_at() {
  local line fg=default bg=default bold="" reverse="" column=0 i=0 char params code
  line=$(fx_tmux capture-pane -p -e -N -t 0 -S $(($1 - 1)) -E $(($1 - 1)))
  while [ $i -lt ${#line} ]; do
    char=${line:$i:1}
    if [ "$char" = $'\e' ] && [ "${line:$((i + 1)):1}" = "[" ]; then
      params=""
      i=$((i + 2))
      while [ $i -lt ${#line} ] && [ "${line:$i:1}" != "m" ]; do
        params+=${line:$i:1}
        i=$((i + 1))
      done
      i=$((i + 1))
      local -a codes
      IFS=';' read -ra codes <<<"${params:-0}"
      local k=0
      while [ $k -lt ${#codes[@]} ]; do
        code=${codes[$k]:-0}
        case $code in
          0) fg=default bg=default bold="" reverse="" ;;
          1) bold=" bold" ;;
          22) bold="" ;;
          7) reverse=" reverse" ;;
          27) reverse="" ;;
          3[0-7] | 9[0-7]) fg=$code ;;
          39) fg=default ;;
          4[0-7] | 10[0-7]) bg=$code ;;
          49) bg=default ;;
          38 | 48)  # 38;5;n and 38;2;r;g;b
            local value
            if [ "${codes[$((k + 1))]:-}" = 5 ]; then
              value="$code;5;${codes[$((k + 2))]:-}"
              k=$((k + 2))
            else
              value="$code;2;${codes[$((k + 2))]:-};${codes[$((k + 3))]:-};${codes[$((k + 4))]:-}"
              k=$((k + 4))
            fi
            if [ "$code" = 38 ]; then fg=$value; else bg=$value; fi
            ;;
        esac
        k=$((k + 1))
      done
      continue
    fi
    column=$((column + 1))
    if [ $column -eq "$2" ]; then
      printf 'fg=%s bg=%s%s%s\n' "$fg" "$bg" "$bold" "$reverse"
      return 0
    fi
    i=$((i + 1))
  done
  printf 'fg=%s bg=%s%s%s\n' "$fg" "$bg" "$bold" "$reverse"  # past the row's end
}

# fx_bounded WHAT COMMAND...: runs a command that ends by itself (no pane, no
# keys), within FX_COMMAND_TIMEOUT seconds; past that the test fails saying
# what it waited for. The command's own status is returned.
# The failure goes to the test's own output (fd 9), whatever the command's
# output was sent to.
FX_COMMAND_TIMEOUT=${FX_COMMAND_TIMEOUT:-30}
exec 9>&1
fx_bounded() {
  local what=$1 status=0
  shift
  timeout "$FX_COMMAND_TIMEOUT" "$@" 9>&- || status=$?
  [ $status -ne 124 ] || fx_fail "timed out after $FX_COMMAND_TIMEOUT s waiting for $what to end" >&9 2>&9
  return $status
}

fx_fail() {
  echo "FAIL: $1"
  echo "--- pane ---"
  fx_screen 2>/dev/null || true
  exit 1
}

# fx_wait_until DESCRIPTION COMMAND...: polls the command until it succeeds.
fx_wait_until() {
  local what=$1
  shift
  local deadline=$((SECONDS + FX_TIMEOUT))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || fx_fail "timed out waiting for $what"
    sleep 0.05
  done
}

fx_screen_has() {
  local shown
  shown=$(fx_screen)
  [[ $shown == *"$1"* ]]
}
fx_row_has() {
  local shown
  shown=$(fx_row "$1")
  [[ $shown == *"$2"* ]]
}
fx_wait_for() { fx_wait_until "\"$1\" on the screen" fx_screen_has "$1"; }
fx_wait_for_row() { fx_wait_until "\"$2\" on row $1" fx_row_has "$1" "$2"; }
fx_screen_lacks() { ! fx_screen_has "$1"; }
fx_screen_has_line() { fx_screen | grep -qx -- "$1"; }  # a whole row, exactly
fx_wait_gone() { fx_wait_until "\"$1\" to leave the screen" fx_screen_lacks "$1"; }

# fx_run_program [ARGS...]: clears the pane and starts the program there
# (with the variables in $FX_ENV, e.g. FX_ENV="LANG=C"). The terminal's modes
# are saved before and after it, and its status is printed ("status=N") and
# kept in $FX_WORK/status.
fx_run_program() {
  rm -f "$FX_WORK/status" "$FX_WORK/stty.before" "$FX_WORK/stty.after"
  local command="clear; stty -g >'$FX_WORK/stty.before'; env ${FX_ENV:-} '$FX_BINARY'"
  local arg
  for arg in "$@"; do command+=" '$arg'"; done
  command+="; echo status=\$? | tee '$FX_WORK/status'; stty -g >'$FX_WORK/stty.after'"
  fx_type "$command"
  fx_keys Enter
}

fx_program_ended() { [ -s "$FX_WORK/stty.after" ]; }

# fx_wait_for_end: waits for the program started by fx_run_program to end;
# then fx_status prints its exit status.
fx_wait_for_end() { fx_wait_until "the program to end" fx_program_ended; }
fx_status() { sed -n 's/^status=//p' "$FX_WORK/status"; }
# Both at once, for $(fx_wait_for_status); a time-out then shows up as a
# mismatching status that holds the failure and the pane.
fx_wait_for_status() {
  fx_wait_for_end
  fx_status
}

# fx_start_adding_scale NAME: from the main screen, through m, s and a, the
# new scale's name typed and taken; the interval picker is then up.
fx_start_adding_scale() {
  fx_keys m
  fx_wait_for_row 20 'Select Item type to Modify :-'
  fx_keys s
  fx_wait_for_row 20 'Select Option -'
  fx_keys a
  fx_wait_for_row 21 'item to be Added:-'
  fx_type "$1"
  fx_keys Enter
  fx_wait_for_row 20 'Select the intervals which make up this item.'
}

# fx_add_root_scale NAME: from the main screen, a scale of the root alone
# added (Enter on the root, then past the other eleven to End Add); the scale
# list's menu is then up.
fx_add_root_scale() {
  fx_start_adding_scale "$1"
  fx_keys Enter
  for _ in $(seq 1 12); do fx_keys Right; done
  fx_keys Enter
  fx_wait_for_row 20 'Select Option -'
}

# fx_install_command NAME PREFIX: installs the build for PREFIX into a
# staging folder in $FX_WORK and checks that bin/NAME is there and its
# section-1 page formats cleanly; $FX_STAGED is then the staged PREFIX.
fx_install_command() {
  local page text warnings
  # The build's own manifest is what `make install` wrote, for `make
  # uninstall`: an install for a test leaves it alone (naming the one
  # component, cmake writes install_manifest_Unspecified.txt instead).
  local manifest_before
  manifest_before=$(cat "$FX_BUILD/install_manifest.txt" 2>/dev/null || echo none)
  fx_bounded "cmake --install" env DESTDIR="$FX_WORK/stage" cmake --install "$FX_BUILD" --component Unspecified \
    --prefix "$2" >"$FX_WORK/install.log" 2>&1 || {
    printf '%s\n' "--- install log ---" "$(cat "$FX_WORK/install.log")"
    fx_fail "cmake --install failed"
  }
  [ "$(cat "$FX_BUILD/install_manifest.txt" 2>/dev/null || echo none)" = "$manifest_before" ] ||
    fx_fail "the install for this test replaced $FX_BUILD/install_manifest.txt, which make uninstall reads"
  FX_STAGED=$FX_WORK/stage$2
  [ -x "$FX_STAGED/bin/$1" ] || fx_fail "bin/$1 is not installed"
  page=$FX_STAGED/share/man/man1/$1.1
  if [ -f "$page.gz" ]; then text=$(gzip -dc "$page.gz"); else text=$(cat "$page"); fi
  grep -q "^\.TH ${1^^} 1 " <<<"$text" || fx_fail "$1.1 has no section-1 title line"
  warnings=$(groff -man -Tutf8 -ww -z <<<"$text" 2>&1)
  [ -z "$warnings" ] || {
    printf '%s\n' "--- groff ---" "$warnings"
    fx_fail "$1.1 does not format cleanly"
  }
}

# fx_save_and_leave_modify: from the scale list's menu, back to the Modify
# menu, x, and out to the main screen.
fx_save_and_leave_modify() {
  fx_wait_for_row 20 'Select Option -'
  fx_keys q
  fx_wait_for_row 20 'Select Item type to Modify :-'
  fx_keys x
  fx_wait_for_row 20 'Select Item type to Modify :-'
  fx_keys q
  fx_wait_gone 'Select Item type to Modify :-'
}

# The terminal is back as it was before the program ran: the same modes (the
# shell may put those back itself after a crash), the normal screen and a
# visible cursor (which only the program can give back).
fx_expect_terminal_restored() {
  cmp -s "$FX_WORK/stty.before" "$FX_WORK/stty.after" ||
    fx_fail "terminal modes changed: $(cat "$FX_WORK/stty.before") -> $(cat "$FX_WORK/stty.after")"
  fx_expect_eq "$(fx_tmux display-message -p -t 0 '#{alternate_on} #{cursor_flag}')" "0 1" \
    "alternate screen and cursor flags after the program"
}

# The pid of the program running in the pane (a child of the pane's shell).
fx_program_pid() {
  local shell stat entry rest
  shell=$(fx_tmux display-message -p -t 0 '#{pane_pid}')
  for stat in /proc/[0-9]*/stat; do
    # (read, not a cat for each process: on a busy machine those took seconds)
    read -r entry 2>/dev/null <"$stat" || continue
    rest=${entry##*) }  # after the command name, which may hold spaces
    read -r _ parent _ <<<"$rest"
    if [ "$parent" = "$shell" ]; then
      entry=${stat#/proc/}
      echo "${entry%/stat}"
      return 0
    fi
  done
  return 1
}

fx_expect_eq() {
  [ "$1" = "$2" ] || fx_fail "$3: expected [$2], got [$1]"
}

# fx_expect_bad_input "ARGUMENTS": the program run on those words (split at
# blanks) outside the pane says one line on standard error (kept in
# $FX_WORK/bad.err), nothing on standard output, and ends with status 2.
fx_expect_bad_input() {
  local status=0
  # shellcheck disable=SC2086 # the arguments are words
  fx_bounded "$(basename "$FX_BINARY") $1" env -i HOME="$FX_HOME" "$FX_BINARY" $1 >"$FX_WORK/bad.out" 2>"$FX_WORK/bad.err" ||
    status=$?
  fx_expect_eq "$status" 2 "the status of $(basename "$FX_BINARY") $1"
  fx_expect_eq "$(wc -l <"$FX_WORK/bad.err")" 1 "lines on standard error for $1"
  [[ ! -s $FX_WORK/bad.out ]] || fx_fail "$(basename "$FX_BINARY") $1 wrote to standard output"
}

fx_pass() { echo "PASS"; }
