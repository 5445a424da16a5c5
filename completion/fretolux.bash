# bash completion for the Fretolux commands. The options come from each
# command's own --help and the names of scales, arpeggios and tunings from
# `fretolux-print --list`, read from the library the command line names, so
# the completion keeps up with the commands by itself.
# It is the one source of the words for every shell: run as a script,
#   bash fretolux.bash --words CWORD WORD...
# prints the words that complete WORD number CWORD (0 the command), one a
# line and unquoted, which the zsh and fish completions offer.
# A new command: its name on the `complete` line at the end (and in
# cmake/Install.cmake's list), and a case in _fretolux where an option or a
# positional takes names.

# The options a command's --help lists, one a line: rows such as
# "  -k,--key NOTE" (CLI11) or "  -f, --force" (the seed script).
_fretolux_options() {
  "$@" --help 2>/dev/null | awk '/^  +-/ {
      for (i = 1; i <= NF && $i ~ /^-/; i++) {
        n = split($i, names, ",")
        for (j = 1; j <= n; j++) if (names[j] != "") print names[j]
      }
    }'
}

# The words an option's help names as its values: "text, ansi, svg or json
# (...)", "What the markers show: names, intervals or dots".
_fretolux_choices() {
  "$1" --help 2>/dev/null | _fretolux_choices_in "$2"
}

# The same from a --help read on standard input (a command's mode's help).
# An option's description may go on over the lines below it, indented to
# the description column.
_fretolux_choices_in() {
  awk -v option="$1" '
    /^  +-/ {
      inside = 0
      n = split($1, names, ",")
      for (j = 1; j <= n; j++) if (names[j] == option) { line = $0; inside = 1 }
      next
    }
    inside && /^                              [^ ]/ { sub(/^ +/, " "); line = line $0; next }
    { inside = 0 }
    END {
      if (line == "") exit
      sub(/^ +[^ ]+ +[^ ]+ +/, "", line)
      gsub(/\([^)]*\)/, "", line)
      sub(/.*: /, "", line)
      gsub(/,| or /, " ", line)
      print line
    }'
}

# The words an option's value name lists: "--positions nps|caged|window".
_fretolux_value_words() {
  "$1" --help 2>/dev/null | awk -v option="$2" '/^  +-/ {
      n = split($1, names, ",")
      for (j = 1; j <= n; j++)
        if (names[j] == option && $2 ~ /[|]/) {
          gsub(/[|]/, " ", $2)
          print $2
        }
    }'
}

# The library options already on the command line, for --list to read the
# same library the command will.
_fretolux_library_options() {
  local i word
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    case $word in
      -L | --library)
        ((i + 1 < COMP_CWORD)) && printf '%s\n' -L "${COMP_WORDS[i + 1]/#\~/$HOME}"
        ;;
      --library=*) printf '%s\n' "--library=${word#--library=}" ;;
      -u | --user) printf '%s\n' -u ;;
    esac
  done
}

# COMPREPLY: the names of the given lists (scales, arpeggios, tunings) that
# begin with the word typed so far, in either case, as the commands take them.
_fretolux_names() {
  local print=$1 typed=$2 name kind restore
  shift 2
  typed=${typed#[\"\']}
  typed=${typed//\\/}
  local -a library
  mapfile -t library < <(_fretolux_library_options)
  restore=$(shopt -p nocasematch || true)
  shopt -s nocasematch
  COMPREPLY=()
  for kind in "$@"; do
    while IFS= read -r name; do
      # (quoted for bash's command line; the other shells quote for their own)
      if [[ $name == "$typed"* ]]; then
        if [[ -n ${_FRETOLUX_WORDS_ONLY-} ]]; then COMPREPLY+=("$name"); else COMPREPLY+=("$(printf '%q' "$name")"); fi
      fi
    done < <("$print" "${library[@]}" --list "$kind" 2>/dev/null)
  done
  eval "$restore"
}

_fretolux_words() {
  mapfile -t COMPREPLY < <(compgen -W "$1" -- "$2")
}

_fretolux_paths() {
  compopt -o filenames 2>/dev/null || true  # only inside a completion
  mapfile -t COMPREPLY < <(compgen "$1" -- "$2")
}

_fretolux() {
  local command=${COMP_WORDS[0]}
  local program=${command##*/} cur=${COMP_WORDS[COMP_CWORD]} prev=
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  # fretolux-print beside the command, for the names.
  local print=fretolux-print
  [[ $command == */* ]] && print=${command%/*}/fretolux-print

  case $prev in
    -L | --library) _fretolux_paths -d "$cur"; return ;;
    -o | --output) _fretolux_paths -f "$cur"; return ;;
  esac
  if [[ $program == fretolux-print ]]; then
    case $prev in
      -t | --tuning) _fretolux_names "$print" "$cur" tunings; return ;;
      --list) _fretolux_words "scales arpeggios tunings" "$cur"; return ;;
      -k | --key | -f | --format | -l | --labels | --spelling | --positions | --paper | --instrument | --color)
        _fretolux_words "$(_fretolux_choices "$command" "$prev")" "$cur"
        return
        ;;
      --frets) return ;;
    esac
  fi
  if [[ $program == fretolux ]]; then
    case $prev in
      --spelling | --labels | --positions | --voice)
        _fretolux_words "$(_fretolux_value_words "$command" "$prev")" "$cur"
        return
        ;;
      --config) _fretolux_paths -f "$cur"; return ;;
    esac
  fi
  if [[ $program == fretolux-identify ]]; then
    case $prev in
      -t | --tuning) _fretolux_names "$print" "$cur" tunings; return ;;
      -f | --format) _fretolux_words "text json" "$cur"; return ;;
      --frets | --limit) return ;;
    esac
  fi
  if [[ $program == fretolux-chords ]]; then
    case $prev in
      -t | --tuning) _fretolux_names "$print" "$cur" tunings; return ;;
      -f | --format) _fretolux_words "text json svg pdf html" "$cur"; return ;;
      --drop) _fretolux_words "2 3 2,4" "$cur"; return ;;
      --color) _fretolux_words "auto always never" "$cur"; return ;;
      --instrument) _fretolux_words "guitar bass bass5 ukulele guitar7 guitar8 mandolin banjo" "$cur"; return ;;
      --key) _fretolux_words "C C# Db D D# Eb E F F# Gb G G# Ab A A# Bb B" "$cur"; return ;;
      --scale) _fretolux_names "$print" "$cur" scales; return ;;
      --capo | --near | --limit | --span) return ;;
    esac
  fi
  if [[ $program == fretolux-practice ]]; then
    # fretolux-practice MODE [OPTIONS]: the mode first, then its own options.
    local i mode=
    for ((i = 1; i < COMP_CWORD; i++)); do
      case ${COMP_WORDS[i]} in metronome | drill | quiz | ear | progress | tuner | calibrate) mode=${COMP_WORDS[i]} ;; esac
    done
    case $prev in
      --wav | --input) _fretolux_paths -f "$cur"; return ;;
      -m | --meter | --sequence | --per-click | --system | -k | --key | --kind)
        _fretolux_words "$("$command" "$mode" --help 2>/dev/null | _fretolux_choices_in "$prev")" "$cur"
        return
        ;;
      --every)
        [[ $mode == drill ]] && _fretolux_words "$("$command" drill --help 2>/dev/null | _fretolux_choices_in -k)" "$cur"
        return
        ;;
      -t | --tuning) _fretolux_names "$print" "$cur" tunings; return ;;
      -b | --bpm | -s | --subdivision | -a | --accents | --target | --start | --step | --seconds | \
        -p | --position | --strings | --frets | --questions | --seed | --latency | --a4 | --tolerance) return ;;
    esac
    if [[ -z $mode && $cur != -* ]]; then
      _fretolux_words "metronome drill quiz ear progress tuner calibrate" "$cur"
    elif [[ $cur == -* ]]; then
      # shellcheck disable=SC2086 # the mode is one word or none
      _fretolux_words "$(_fretolux_options "$command" $mode)" "$cur"
    elif [[ $mode == drill ]]; then
      _fretolux_names "$print" "$cur" scales arpeggios
    fi
    return
  fi
  if [[ $cur == -* ]]; then
    _fretolux_words "$(_fretolux_options "$command")" "$cur"
    return
  fi
  case $program in
    fretolux-print)
      if [[ " ${COMP_WORDS[*]:1:COMP_CWORD-1} " == *" -a "* || " ${COMP_WORDS[*]} " == *" --arpeggio "* ]]; then
        _fretolux_names "$print" "$cur" arpeggios
      else
        _fretolux_names "$print" "$cur" scales arpeggios
      fi
      ;;
    fretolux-seed) _fretolux_paths -d "$cur" ;;
    fretolux-library)
      # fretolux-library build KIND TEXT FILE, print KIND FILE
      local i subcommand= given=0
      for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
          -*) ;;
          *) if [[ -z $subcommand ]]; then subcommand=${COMP_WORDS[i]}; else ((given += 1)); fi ;;
        esac
      done
      if [[ -z $subcommand ]]; then
        _fretolux_words "build print" "$cur"
      elif ((given == 0)); then
        _fretolux_words "items tunings" "$cur"
      else
        _fretolux_paths -f "$cur"
      fi
      ;;
  esac
}

# Run as a script: the words for another shell's completion.
if [[ ${BASH_SOURCE[0]} == "$0" && ${1-} == --words ]]; then
  COMP_CWORD=$2
  shift 2
  COMP_WORDS=("$@")
  [[ ${#COMP_WORDS[@]} -gt $COMP_CWORD ]] || COMP_WORDS+=("")
  _FRETOLUX_WORDS_ONLY=1
  COMPREPLY=()
  _fretolux
  [[ ${#COMPREPLY[@]} -eq 0 ]] || printf '%s\n' "${COMPREPLY[@]}"
  exit 0
fi

complete -F _fretolux fretolux fretolux-print fretolux-library fretolux-seed fretolux-identify fretolux-chords fretolux-practice
