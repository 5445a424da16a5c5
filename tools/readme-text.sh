# Sourced by the scripts that put what a command prints into README.md.
#
# text_open TOOL DEFAULT_PROGRAM [--into DIR] [PROGRAM [LIBRARY_DIR]]
#   sets program (PROGRAM, else DEFAULT_PROGRAM), library (LIBRARY_DIR, else
#   the library/ folder beside the program), into (DIR or empty) and work (a
#   folder removed at exit); ends the script where there is no program.
# text_example NAME ARGS...
#   the command as a reader types it (NAME ARGS), then what it prints.
# text_deliver FILE...
#   with --into, copies the files of the work folder to DIR and ends the
#   script; else returns, for the caller to update the repository.

text_open() {
  tool=$1
  local default=$2
  shift 2
  into=
  if [ "${1-}" = --into ]; then
    into=$2
    shift 2
  fi
  program=$(readlink -f "${1:-$default}")
  library=${2:-$(dirname "$program")/library}
  [ -x "$program" ] || { echo "$tool: no program at $program (build first)" >&2; exit 1; }
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

text_example() {
  local name=$1
  shift
  echo "\$ $name $*"
  "$program" -L "$library" "$@"
}

text_deliver() {
  [ -n "$into" ] || return 0
  mkdir -p "$into"
  local file
  for file; do cp "$work/$file" "$into/"; done
  exit 0
}
