# Sourced by the tests that hold README.md's captured blocks to a capture
# made now: the repository, the capture script, a work folder removed at the
# end, and fail, which says which script brings the README up to date.
#   source readme_lib.sh SCRIPT      (SCRIPT: its name in tools/)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/deadline.sh"
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
script=$repo/tools/$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $1 (run tools/$(basename "$script"))"
  exit 1
}

# check_screen_capture PROGRAM LIBRARY_DIR TEXT: the capture is a whole screen
# showing TEXT, so a broken capture cannot agree with a broken README, and the
# README's block is that capture.
check_screen_capture() {
  fx_deadline 90 "tools/$(basename "$script")" bash "$script" --print "$1" "$2" >"$work/now"
  local rows=$(($(wc -l <"$work/now") - 4))
  [ "$rows" -eq 25 ] || { cat "$work/now"; fail "the capture has $rows rows, not 25"; }
  grep -qF "$3" "$work/now" || { cat "$work/now"; fail "the capture shows no \"$3\""; }
  fx_deadline 30 "readme-block.sh check" bash "$repo/tools/readme-block.sh" check "$work/now" "$repo/README.md" ||
    fail "README.md shows an old screen"
}
