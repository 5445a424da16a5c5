#!/usr/bin/env bash
# The options of the screen in the real program, one run each, and the
# configuration file: its keys, the command line winning, --no-config, and a
# bad line refused before the terminal is touched. The plucked voice is
# heard in test_play_sound.sh.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"
for file in scalefil arpegfil tuningfi; do
  [[ -f $FX_BUILD/library/$file ]] || fx_fail "no shipped library file $FX_BUILD/library/$file"
  cp "$FX_BUILD/library/$file" "$FX_RUN/"
done
config_dir=$FX_HOME/.config/fretolux

# start OPTIONS...: the program on a fresh pane, its first screen up.
start() {
  fx_start_pane
  fx_run_program "$@"
  fx_wait_for_row 18 'Help is On'
}
quit() {
  fx_type q
  fx_expect_eq "$(fx_wait_for_status)" 0 "exit status"
  fx_expect_terminal_restored
}
to_f_major() {
  fx_type k
  fx_wait_for 'Select key'
  fx_keys Right Right Right Right Right Enter
  fx_wait_for_row 20 'The notes of F Major'
}

# --spelling key: F major with its flat, in the notes line and the markers.
start --spelling key
to_f_major
fx_wait_for_row 20 'The notes of F Major are F G A Bb C D E'
fx_type d
fx_wait_for 'Select Marker'
fx_type n
fx_wait_for_row 11 ' E E───F───┬───G───┬───A───Bb──┬───C───┬───D───┬───E'
quit

# --root: C at fret 8 of the top string in red, E at fret 0 as the text.
start --root
fx_expect_eq "$(fx_style_at 11 36)" "fg=31 bg=47" "the root's marker"
fx_expect_eq "$(fx_style_at 11 4)" "fg=30 bg=47" "another marker"
fx_type i
fx_wait_until "the normal colours" eval '[[ $(fx_style_at 11 4) == "fg=37 bg=40" ]]'
fx_expect_eq "$(fx_style_at 11 36)" "fg=31 bg=40 bold" "the root's marker on black"
quit

# --labels intervals: d cycles to intervals, then names.
start --labels intervals
fx_type d
fx_wait_for_row 11 ' E 3───4───┬───5───┬───6───┬───7───1───┬───2───┬───3'
fx_type d
fx_wait_for_row 11 ' E E───F───┬───G───┬───A───┬───B───C───┬───D───┬───E'
quit

# --left-handed: the names at the right, the nut beside them.
start --left-handed
# Top string, frets 12 down to 0: E D# D C# C B A# A G# G F# F E.
fx_expect_eq "$(fx_row 11 | sed 's/ *$//')" "  ♦───┬───♦───┬───♦───♦───┬───♦───┬───♦───┬───♦───♦  E" "top string"
fx_expect_eq "$(fx_row 17 | sed 's/ *$//')" "  12  11  10  9   8   7   6   5   4   3   2   1   0" "fret numbers"
quit

# --positions nps: r and E step; the notes line names the position.
start --positions nps
to_f_major
fx_type r
fx_wait_for_row 20 'The notes of F Major are F G A A# C D E - position 1 of '
fx_type r
fx_wait_for_row 20 '- position 2 of '
fx_type E
fx_wait_for_row 20 '- position 1 of '
quit

# The configuration file: its keys, and the command line over them.
mkdir -p "$config_dir"
printf '# kept choices\nleft-handed = true\nlabels = intervals\n' >"$config_dir/config"
start
fx_expect_eq "$(fx_cell 11 54)" "E" "the string name at the right, from the file"
fx_type d
fx_wait_for_row 11 '  3───┬───2───┬───1───7───┬───6───┬───5───┬───4───3  E'
quit
start --left-handed=false
fx_expect_eq "$(fx_cell 11 2)" "E" "the command line wins"
quit
start --no-config
fx_expect_eq "$(fx_cell 11 2)" "E" "--no-config reads nothing"
fx_type d
fx_wait_for 'Select Marker'
fx_type d
quit

# An empty file changes nothing.
: >"$config_dir/config"
start
empty=$(fx_screen)
quit
start --no-config
fx_expect_eq "$(fx_screen)" "$empty" "the first screen with an empty configuration file"
quit

# A bad line: one line on stderr naming the file and the line, status 2,
# and no escape sequence ever reaches the terminal.
printf 'root = true\nspelling = keys\n' >"$config_dir/config"
status=0
HOME=$FX_HOME XDG_CONFIG_HOME= "$FX_BINARY" </dev/null >"$FX_WORK/bad.out" 2>"$FX_WORK/bad.err" || status=$?
fx_expect_eq "$status" 2 "status of a bad line"
fx_expect_eq "$(cat "$FX_WORK/bad.err")" \
  "fretolux: $config_dir/config:2: --spelling: keys not in {key,table}" "the bad line's message"
fx_expect_eq "$(cat "$FX_WORK/bad.out")" "" "stdout of a bad line"
fx_start_pane
fx_run_program
fx_expect_eq "$(fx_wait_for_status)" 2 "status of a bad line in the pane"
fx_expect_terminal_restored
message="fretolux: $config_dir/config:2: --spelling: keys not in {key,table}"
[[ $(fx_tmux capture-pane -p -J -t 0) == *"$message"* ]] || fx_fail "the pane lacks the message: $(fx_screen)"
fx_screen_lacks 'Help is On' || fx_fail "the program started: $(fx_screen)"
fx_pass
