#!/usr/bin/env bash
# The blocks of README.md that tools write: a first and a last line that
# mark them, the block itself those two lines and what lies between.
#   readme-block.sh extract BEGIN END FILE      prints the block
#   readme-block.sh replace BEGIN END NEW FILE  puts NEW (a block) in its place
#   readme-block.sh check NEW FILE              shows how FILE's block differs
#                                               from NEW, marked by NEW's own
#                                               first and last lines; fails if so
set -euo pipefail
case ${1-} in
  extract)
    awk -v begin="$2" -v end="$3" '
      $0 == begin { inside = 1 }
      inside { print }
      $0 == end { inside = 0 }
    ' "$4"
    ;;
  replace)
    grep -qxF "$2" "$5" && grep -qxF "$3" "$5" || {
      echo "readme-block: $5 lacks the lines that mark the block ($2)" >&2
      exit 1
    }
    updated=$(mktemp)
    trap 'rm -f "$updated"' EXIT
    awk -v begin="$2" -v end="$3" -v blockfile="$4" '
      $0 == begin { while ((getline line < blockfile) > 0) print line; skipping = 1; next }
      $0 == end { skipping = 0; next }
      !skipping { print }
    ' "$5" >"$updated"
    cat "$updated" >"$5"
    ;;
  check)
    diff -u <(bash "$0" extract "$(head -n 1 "$2")" "$(tail -n 1 "$2")" "$3") "$2"
    ;;
  *)
    echo "usage: readme-block.sh extract BEGIN END FILE | replace BEGIN END NEW FILE | check NEW FILE" >&2
    exit 2
    ;;
esac
