#!/usr/bin/env bash
# Every way the program ends gives the terminal back as it found it: after q,
# a runtime error at start-up, Ctrl-C, SIGINT, every other signal whose
# default is to end the process (status 128 + its number) and the crash
# signals, the modes (stty -g), the cursor, the normal screen, the keypad and
# mouse modes, bracketed paste and the title are as before, and the shell
# takes a command.
# The program runs under a plain sh that reads the modes straight after it,
# so an interactive shell's own repair after a crash hides nothing.
# Usage: test_terminal_restore.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"

cp "$FX_BUILD/library/scalefil" "$FX_BUILD/library/arpegfil" "$FX_BUILD/library/tuningfi" "$FX_RUN/"

cat >"$FX_WORK/wrap.sh" <<EOF
ulimit -c 0
echo \$\$ >'$FX_WORK/wrapper.pid'
stty -g >'$FX_WORK/before'
'$FX_BINARY'
status=\$?
stty -g >'$FX_WORK/after'
echo "status=\$status" >'$FX_WORK/status'
head -c 5 >'$FX_WORK/pasted'
EOF

# What tmux knows of the pane's modes, as one line.
pane_modes() {
  fx_tmux display-message -p -t 0 \
    'cursor=#{cursor_flag} alternate=#{alternate_on} keypad=#{keypad_flag}/#{keypad_cursor_flag} mouse=#{mouse_any_flag}#{mouse_standard_flag}#{mouse_button_flag}#{mouse_all_flag}#{mouse_sgr_flag}#{mouse_utf8_flag} insert=#{insert_flag} origin=#{origin_flag} wrap=#{wrap_flag} title=#{pane_title}'
}

# The program's pid: the child of the wrapper shell.
program_pid() {
  local wrapper stat entry rest
  wrapper=$(cat "$FX_WORK/wrapper.pid")
  for stat in /proc/[0-9]*/stat; do
    # (read, not a cat for each process: on a busy machine those took seconds)
    read -r entry 2>/dev/null <"$stat" || continue
    rest=${entry##*) }
    read -r _ parent _ <<<"$rest"
    if [ "$parent" = "$wrapper" ]; then
      entry=${stat#/proc/}
      echo "${entry%/stat}"
      return 0
    fi
  done
  return 1
}

start_wrapped() {
  rm -f "$FX_WORK/status" "$FX_WORK/before" "$FX_WORK/after" "$FX_WORK/wrapper.pid" "$FX_WORK/pasted"
  fx_type "clear; sh '$FX_WORK/wrap.sh'"
  fx_keys Enter
}

count=0
# check CASE STATUS: the program has ended (or is ending) by CASE.
check() {
  local what=$1 expected=$2
  count=$((count + 1))
  fx_wait_until "the program to end ($what)" test -s "$FX_WORK/status"
  fx_expect_eq "$(sed -n 's/^status=//p' "$FX_WORK/status")" "$expected" "exit status after $what"
  cmp -s "$FX_WORK/before" "$FX_WORK/after" ||
    fx_fail "terminal modes changed by $what: $(cat "$FX_WORK/before") -> $(cat "$FX_WORK/after")"
  # A paste now reaches the plain shell's reader as plain text, without the
  # markers of bracketed paste.
  fx_tmux set-buffer -b fx 'plain'
  fx_tmux paste-buffer -p -b fx -t 0
  fx_keys Enter
  fx_wait_until "the paste after $what" test -s "$FX_WORK/pasted"
  fx_expect_eq "$(cat "$FX_WORK/pasted")" "plain" "a paste after $what"
  fx_wait_for "$ "
  fx_expect_eq "$(pane_modes)" "$modes_before" "the pane's modes after $what"
  fx_type "echo ok-$count"
  fx_keys Enter
  fx_wait_until "the shell to run a command after $what" fx_screen_has_line "ok-$count"
}

fx_start_pane
modes_before=$(pane_modes)
[[ $modes_before == cursor=1\ alternate=0* ]] || fx_fail "unexpected pane modes before the program: $modes_before"

# --- q: the banner and status 0.
start_wrapped
fx_wait_for_row 18 'Help is On '
fx_keys q
check q 0
fx_screen | grep -qxF "                       Fretolux" || fx_fail "no banner after q"

# --- A runtime error at start-up: the report stays in the shell.
mv "$FX_RUN/arpegfil" "$FX_WORK/arpegfil"
start_wrapped
check "a missing library file" 2
fx_screen | grep -qxF "Runtime error 002 at LoadLibrary:arpegfil:open." || fx_fail "no runtime error report"
mv "$FX_WORK/arpegfil" "$FX_RUN/arpegfil"

# --- Ctrl-C typed, in the main loop and deep in a dialogue.
start_wrapped
fx_wait_for_row 18 'Help is On '
fx_keys C-c
check Ctrl-C 255
fx_screen | grep -qx '\^C' || fx_fail "no ^C after Ctrl-C"

start_wrapped
fx_wait_for_row 18 'Help is On '
fx_keys m s a
fx_wait_for 'Enter the Name of'
fx_type 'half a na'
fx_keys C-c
check "Ctrl-C during name entry" 255

# --- Signals from another process, in the main loop and in a browser.
for case in INT:255 TERM:143 HUP:129 QUIT:131 USR1:138 USR2:140 PIPE:141 ALRM:142 STKFLT:144 XCPU:152 \
  XFSZ:153 VTALRM:154 PROF:155 IO:157 PWR:158 RTMIN:$((128 + $(kill -l RTMIN))) \
  RTMAX:$((128 + $(kill -l RTMAX))) SEGV:139 ABRT:134 BUS:135 FPE:136 ILL:132 TRAP:133 SYS:159; do
  start_wrapped
  fx_wait_for_row 18 'Help is On '
  if [ "${case%:*}" = HUP ]; then
    fx_keys s
    fx_wait_for 'Selected item - '
  fi
  pid=$(program_pid) || fx_fail "no program running for SIG${case%:*}"
  kill -"${case%:*}" "$pid"
  check "SIG${case%:*}" "${case#*:}"
done

echo "ways out tried: $count"
fx_pass
