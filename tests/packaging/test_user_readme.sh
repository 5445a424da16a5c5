#!/usr/bin/env bash
# The README installed for users speaks to users: no section or sentence
# about the source tree, its tools or its tests, and every picture and
# link it has resolves among the installed files.
# Usage: test_user_readme.sh <build-dir> <source-dir>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/deadline.sh"
build=$(realpath "$1")
source_dir=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $1"
  exit 1
}
fx_deadline 60 "tools/install.sh" bash "$source_dir/tools/install.sh" "$build" /usr "$work/stage" "$work/record" >/dev/null ||
  fail "the install failed"
doc=$work/stage/usr/share/doc/fretolux
readme=$doc/README.md
[ -f "$readme" ] || fail "no README installed"
grep -q '^## The first run' "$readme" || fail "the installed README lacks the first run"
grep -q '^## Keys' "$readme" || fail "the installed README lacks the keys"
developers=$(grep -n -E '^## (Run it|Test it|Working on Fretolux|Install it|Benchmark)|tools/|make [a-z]|make$|HACKING|build/|build-deb|<!--' "$readme" || true)
[ -z "$developers" ] || fail "the installed README speaks of the source tree: $developers"
while IFS= read -r target; do
  case $target in http://* | https://* | '#'*) continue ;; esac
  [ -f "$doc/$target" ] || fail "the installed README links $target, which is not installed beside it"
done < <(grep -oE '\]\([^)]+\)' "$readme" | sed -E 's/^\]\(//; s/\)$//')
echo PASS
