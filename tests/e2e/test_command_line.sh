#!/usr/bin/env bash
# The command-line manners of fretolux, fretolux-library and fretolux-seed:
# --help on stdout with 0 and no terminal needed, --version, and a bad option
# or a library folder that cannot be entered as one line on stderr with its
# status, the terminal never touched.
# Usage: test_command_line.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"
tool=$FX_BUILD/fretolux-library
seed=$FX_BUILD/fretolux-seed

# run NAME PROGRAM ARGS...: runs without a terminal (stdin from /dev/null,
# stdout and stderr to files); $status, $out and $err hold what came back.
run() {
  local name=$1
  shift
  status=0
  fx_bounded "$*" "$@" </dev/null >"$FX_WORK/$name.out" 2>"$FX_WORK/$name.err" || status=$?
  out=$(cat "$FX_WORK/$name.out")
  err=$(cat "$FX_WORK/$name.err")
}

expect_no_escapes() {  # FILE WHAT
  if grep -q $'\e' "$1"; then fx_fail "$2 holds escape sequences: $(od -c "$1" | head -n 3)"; fi
}

# --- --help and --version: stdout, status 0, nothing on stderr.
for program in fretolux fretolux-library fretolux-seed; do
  case $program in
    fretolux) command=("$FX_BINARY") ;;
    fretolux-library) command=("$tool") ;;
    fretolux-seed) command=(sh "$seed") ;;
  esac
  for help in --help -h; do
    run help "${command[@]}" "$help"
    fx_expect_eq "$status" 0 "$program $help status"
    [[ $out == *"Usage: $program"* ]] || fx_fail "$program $help shows no usage: $out"
    fx_expect_eq "$err" "" "$program $help stderr"
    expect_no_escapes "$FX_WORK/help.out" "$program $help"
  done
done
run help "$FX_BINARY" --help
for option in "-L,--library DIR" "-u,--user" "--version" "FRETOLUX_LIBRARY"; do
  [[ $out == *"$option"* ]] || fx_fail "fretolux --help does not mention $option: $out"
done
run version "$FX_BINARY" --version
fx_expect_eq "$status/$out/$err" "0/fretolux 2.1/" "fretolux --version"
run version "$tool" --version
fx_expect_eq "$status/$out/$err" "0/fretolux-library 2.1/" "fretolux-library --version"
run version sh "$seed" --version
fx_expect_eq "$status/$out/$err" "0/fretolux-seed 2.1/" "fretolux-seed --version"

# --- A failed write of the usage or the version: one line on stderr, 1.
for option in --help --version; do
  status=0
  "$FX_BINARY" "$option" </dev/null >/dev/full 2>"$FX_WORK/full.err" || status=$?
  fx_expect_eq "$status/$(cat "$FX_WORK/full.err")" "1/fretolux: standard output: No space left on device" \
    "fretolux $option > /dev/full"
done

# --- Bad usage: one line naming what was wrong and pointing to --help, 2.
while IFS='|' read -r program arguments named; do
  case $program in
    fretolux) command=("$FX_BINARY") ;;
    fretolux-library) command=("$tool") ;;
    fretolux-seed) command=(sh "$seed") ;;
  esac
  read -ra args <<<"$arguments"
  run usage "${command[@]}" "${args[@]}"
  fx_expect_eq "$status" 2 "$program $arguments status"
  fx_expect_eq "$out" "" "$program $arguments stdout"
  fx_expect_eq "$(wc -l <"$FX_WORK/usage.err")" 1 "lines on stderr from $program $arguments"
  [[ $err == "$program: "*"$named"*"--help"* ]] || fx_fail "$program $arguments said: $err"
done <<'CASES'
fretolux|--bogus|--bogus
fretolux|-z|-z
fretolux|stray|stray
fretolux|--library|--library
fretolux-library|--bogus|--bogus
fretolux-library|frobnicate items x|frobnicate
fretolux-seed|--bogus|--bogus
fretolux-seed|-u somewhere|--user
fretolux-seed|one two|one two
CASES

# --- One wording for an unknown option in every command, short or long.
for program in fretolux fretolux-print fretolux-identify fretolux-library fretolux-seed fretolux-practice; do
  case $program in
    fretolux) command=("$FX_BINARY") ;;
    fretolux-library) command=("$tool") ;;
    fretolux-seed) command=(sh "$seed") ;;
    *) command=("$FX_BUILD/$program") ;;
  esac
  [ -x "${command[0]}" ] || [ "$program" = fretolux-seed ] || fx_fail "no $program in the build"
  for option in --bogus -Z; do
    run unknown "${command[@]}" "$option"
    fx_expect_eq "$status/$err" "2/$program: unknown option $option (see $program --help)" "$program $option"
  done
done

# --- Every --help, a mode's and a subcommand's too, fits 80 columns and
# holds none of CLI11's internals ("N:INT in [...]=10", "Excludes: ...").
for help in "fretolux" "fretolux-print" "fretolux-identify" "fretolux-library" "fretolux-library build" \
  "fretolux-chords" "fretolux-practice" "fretolux-practice metronome" "fretolux-practice drill" \
  "fretolux-practice quiz" "fretolux-practice ear" "fretolux-practice progress"; do
  read -ra words <<<"$help"
  program=${words[0]}
  case $program in
    fretolux) command=("$FX_BINARY") ;;
    fretolux-library) command=("$tool") ;;
    *) command=("$FX_BUILD/$program") ;;
  esac
  run help "${command[@]}" "${words[@]:1}" --help
  fx_expect_eq "$status" 0 "$help --help status"
  wide=$(awk 'length($0) > 80' "$FX_WORK/help.out")
  [ -z "$wide" ] || fx_fail "$help --help has lines wider than 80 columns: $wide"
  internals=$(grep -E 'Excludes:|Needs:|REQUIRED|:(INT|UINT|FLOAT|TEXT|NUMBER)|\(Env:' "$FX_WORK/help.out" || true)
  # (a default or a check in the option column: "-k,--key NOTE=C")
  internals+=$(awk '/^  +-/ && substr($0, 1, 30) ~ /[=:]/' "$FX_WORK/help.out")
  [ -z "$internals" ] || fx_fail "$help --help shows CLI11's internals: $internals"
done

# --- The same in a terminal: the line is all that shows, and the terminal's
# modes, screen and cursor are as they were.
fx_start_pane
for case in "2|--bogus|fretolux: unknown option --bogus (see fretolux --help)" \
  "1|-L $FX_WORK/nowhere|fretolux: library folder $FX_WORK/nowhere (--library): No such file or directory" \
  "1|--library $FX_RUN/scalefil|fretolux: library folder $FX_RUN/scalefil (--library): Not a directory" \
  "1|-u|fretolux: library folder $FX_HOME/.local/share/fretolux (--user): No such file or directory; fretolux-seed --user makes it"; do
  IFS='|' read -r expected arguments message <<<"$case"
  read -ra args <<<"$arguments"
  fx_run_program "${args[@]}"
  fx_expect_eq "$(fx_wait_for_status)" "$expected" "status of fretolux $arguments"
  fx_expect_terminal_restored
  # Lines wrapped at the pane's edge joined again.
  shown=$(fx_tmux capture-pane -p -J -t 0 | sed 's/ *$//' | sed '/^$/d')
  fx_expect_eq "$shown" "$message"$'\n'"status=$expected"$'\n$' "the pane after fretolux $arguments"
done
# A variable that names no folder is refused the same way.
FX_ENV="FRETOLUX_LIBRARY=$FX_WORK/gone"
fx_run_program
fx_expect_eq "$(fx_wait_for_status)" 1 "status with FRETOLUX_LIBRARY naming no folder"
shown=$(fx_tmux capture-pane -p -J -t 0 | head -n 1 | sed 's/ *$//')
fx_expect_eq "$shown" "fretolux: library folder $FX_WORK/gone (FRETOLUX_LIBRARY): No such file or directory" \
  "the message for FRETOLUX_LIBRARY naming no folder"
# A folder named by -L that holds no library: the remedy names that folder
# and the command that seeds it, not the folder the program started in.
FX_ENV=
mkdir -p "$FX_WORK/bare"
fx_run_program -L "$FX_WORK/bare"
fx_expect_eq "$(fx_wait_for_status)" 2 "status with -L naming an empty folder"
fx_expect_terminal_restored
shown=$(fx_tmux capture-pane -p -J -t 0 | sed 's/ *$//')
[[ $shown == *"fretolux: $FX_WORK/bare holds no library (scalefil, arpegfil and tuningfi)"* &&
  $shown == *"fretolux: run fretolux-seed $FX_WORK/bare to copy the shipped library there,"* ]] ||
  fx_fail "the remedy for an empty folder named by -L: $shown"
fx_pass
