#!/usr/bin/env bash
# The completion of every command in bash, zsh and fish, one table of cases
# for the three. bash as bash runs it: with the bash-completion package
# loaded, COMP_WORDS and COMP_CWORD set, and the completion function the
# script registers for the command. zsh: the completion function, with the
# words and the cursor zsh gives it and compadd recording what it offers.
# fish: `complete -C` on the command line. The names come from the library
# the command line names: a scale only that library holds is offered, and
# one it lacks is not.
# Usage: test_completion.sh <completion-script> <build-dir> <source-dir>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/deadline.sh"
script=$(realpath "$1")
build=$(realpath "$2")
source_dir=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

# The commands by their installed names, first on PATH.
mkdir -p "$work/bin"
ln -s "$build/fretolux" "$build/fretolux-print" "$build/fretolux-identify" "$build/fretolux-chords" "$build/fretolux-library" "$build/fretolux-practice" \
  "$source_dir/tools/fretolux-seed" "$work/bin/"
export PATH=$work/bin:$PATH HOME=$work/home XDG_DATA_HOME=$work/home/data
mkdir -p "$HOME"

# A library of its own: the shipped one with a scale added, in a folder
# whose name has a space.
library="$work/my library"
mkdir -p "$library" "$work/Folder one" "$work/Folder two"
cp "$build/library/scalefil" "$build/library/arpegfil" "$build/library/tuningfi" "$library/"
{
  cat "$source_dir/library/data/scales.txt"
  echo 'Zydeco Test : 1 2 3 5 6'
} >"$work/scales.txt"
fx_deadline 30 "fretolux-library build items" fretolux-library build items "$work/scales.txt" "$library/scalefil"

# zsh's and fish's as the build writes them, reading the words from this
# bash script rather than the installed one.
for shell in zsh fish; do
  command -v "$shell" >/dev/null || {
    echo "FAIL: $shell is not installed (make test installs it)"
    exit 1
  }
done
sed "s|@FRETOLUX_BASH_COMPLETION@|$script|" "$source_dir/completion/fretolux.zsh.in" >"$work/_fretolux"
sed "s|@FRETOLUX_BASH_COMPLETION@|$script|" "$source_dir/completion/fretolux.fish.in" >"$work/fretolux.fish"

[ -f /usr/share/bash-completion/bash_completion ] || {
  echo "FAIL: the bash-completion package is not installed"
  exit 1
}
# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1090
source "$script"

# expect WHAT EXPECTED WORD...: completes the last word of the command line;
# EXPECTED is the sorted offers, one per line.
expect() {
  local what=$1 expected=$2
  shift 2
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="${COMP_WORDS[*]}"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  local function
  function=$(complete -p "$1" 2>/dev/null | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
  [ -n "$function" ] || {
    fail "$what: no completion registered for $1"
    return
  }
  "$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]:-}"
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort)
  [ "$got" = "$expected" ] || fail "$what: expected [$expected], got [$got]"
  # The other shells offer the same words unquoted, and quote them themselves.
  local raw line word
  raw=$(sed 's/\\\(.\)/\1/g' <<<"$expected" | sort)
  # (a completion that offers nothing ends with status 1, as zsh expects)
  got=$( (fx_deadline 30 "zsh completing $*" zsh -f -c \
    'compadd() { [[ $1 == -- ]] && shift; print -rl -- "$@"; }; words=("${@:2}"); CURRENT=${#words}; source "$1"' \
    zsh "$work/_fretolux" "$@" || true) | sort)
  [ "$got" = "$raw" ] || fail "zsh, $what: expected [$raw], got [$got]"
  # fish's command line: the words before quoted, the last as typed (an
  # open quote where it holds a blank).
  local last=${!#} line=
  for word in "${@:1:$#-1}"; do
    word=${word//\\/\\\\}
    line+="'${word//\'/\\\'}' "
  done
  if [[ $last == *[\ \'\"\\\$]* ]]; then
    last=${last//\\/\\\\}
    line+="'${last//\'/\\\'}"
  else
    line+=$last
  fi
  got=$( (fx_deadline 30 "fish completing $*" fish --no-config -c "source '$work/fretolux.fish'; complete -C \"\$argv[1]\"" "$line" ||
    true) | cut -f 1 | sort)
  [ "$got" = "$raw" ] || fail "fish, $what: expected [$raw], got [$got]"
}

lines() { printf '%s\n' "$@" | sort; }
# The names of the lists that begin with PREFIX (either case), as a shell
# word each: what the command itself lists.
listed() {
  local prefix=$1 kind name
  shift
  for kind in "$@"; do
    fx_deadline 30 "fretolux-print --list $kind" fretolux-print -L "$library" --list "$kind" | while IFS= read -r name; do
      [[ ${name,,} == "${prefix,,}"* ]] && printf '%q\n' "$name"
    done
  done | sort
}

expect "fretolux's options" "$(lines --help --library --user --version --spelling --root --labels --left-handed \
  --positions --voice --config --no-config)" fretolux --
expect "fretolux --positions takes a system" "$(lines nps none)" fretolux --positions n
expect "fretolux --positions: the systems its help names" "$(lines caged)" fretolux --positions c
expect "fretolux --voice takes a voice" "$(lines pluck)" fretolux --voice p
expect "fretolux -L takes a folder" "$(lines "$work/Folder one" "$work/Folder two")" fretolux -L "$work/Fol"
expect "fretolux-print's long options from its help" "$(lines --tuning)" fretolux-print --tu
expect "a scale name from the named library" "$(lines 'Zydeco\ Test')" fretolux-print -L "$library" Zy
expect "... typed in the other case" "$(lines 'Zydeco\ Test')" fretolux-print --library "$library" zY
expect "... and not from another library" "" fretolux-print -L "$build/library" Zy
expect "a tuning name with spaces" "$(lines 'Half\ step\ down')" fretolux-print -L "$library" -t Half
expect "the tunings the command lists" "$(listed Drop tunings)" fretolux-print -L "$library" --tuning Drop
expect "scales and arpeggios alike" "$(listed Mi scales arpeggios)" fretolux-print -L "$library" Mi
expect "with -a only arpeggios" "$(listed m arpeggios)" fretolux-print -L "$library" -a m
expect "the formats its help names" "$(lines svg)" fretolux-print -f s
expect "... every one" "$(lines pdf png)" fretolux-print -f p
expect "the papers" "$(lines a4 letter)" fretolux-print -f pdf --paper ''
expect "the marker styles" "$(lines dots)" fretolux-print --labels d
expect "the position systems" "$(lines caged)" fretolux-print --positions c
expect "the paper sizes" "$(lines letter)" fretolux-print --paper l
expect "the instruments" "$(lines guitar guitar7 guitar8)" fretolux-print --instrument g
expect "the colour rules" "$(lines always auto)" fretolux-print --color a
expect "the keys" "$(lines C C# Cb)" fretolux-print -k C
expect "the lists" "$(lines scales arpeggios tunings)" fretolux-print --list ''
expect "the seed script's options" "$(lines --force)" fretolux-seed --f
expect "the library tool's commands" "$(lines build)" fretolux-library b
expect "the library tool's kinds" "$(lines items tunings)" fretolux-library print ''
expect "fretolux-identify's options from its help" "$(lines --no-bass)" fretolux-identify --no
expect "fretolux-identify -t takes the tunings" "$(lines 'Half\ step\ down')" fretolux-identify -L "$library" -t Half
expect "fretolux-identify's formats" "$(lines json)" fretolux-identify -f j
expect "fretolux-chords's options from its help" "$(lines --drop)" fretolux-chords --dr
expect "fretolux-chords's drop families" "$(lines 2 2,4)" fretolux-chords --drop 2
expect "fretolux-chords -t takes the tunings" "$(lines 'Half\ step\ down')" fretolux-chords -L "$library" -t Half
expect "fretolux-chords --scale takes the scales" "$(lines 'Harmonic\ major' 'Harmonic\ minor')" fretolux-chords -L "$library" --key C --scale Harm

# bash-completion finds the script by the command's name where it is
# installed; here it is loaded by hand, so check the names it registers.
expect "fretolux-practice's modes" "$(lines metronome)" fretolux-practice m
expect "a mode's own options" "$(lines --meter)" fretolux-practice metronome --me
expect "the meters" "$(lines 6/8)" fretolux-practice metronome --meter 6
expect "what ear training asks" "$(lines chords)" fretolux-practice ear --kind ch
expect "the drill orders" "$(lines groups3 groups4)" fretolux-practice drill --sequence gr
expect "what a drill's click plays" "$(lines note string)" fretolux-practice drill --per-click ''
expect "a drill takes the items" "$(lines 'Dorian\ b2')" fretolux-practice drill -L "$library" 'Dorian b'
expect "the teachers' drill takes the notes" "$(lines C C# Cb)" fretolux-practice drill --every C

for command in fretolux fretolux-print fretolux-library fretolux-seed fretolux-identify fretolux-chords fretolux-practice; do
  complete -p "$command" >/dev/null 2>&1 || fail "no completion for $command"
done

[ $failures -eq 0 ] || exit 1
echo PASS
