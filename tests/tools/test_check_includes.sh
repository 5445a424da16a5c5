#!/usr/bin/env bash
# The include check passes a tree whose includes are paths from the source
# root, and names each include that is relative to the including file.
set -euo pipefail
check=$(realpath "$(dirname "$0")/../../tools/check-includes.sh")
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
fail() {
  echo "FAIL: $1"
  exit 1
}
mkdir -p "$tree/screen/console" "$tree/screen/terminal"
: >"$tree/screen/console/console.h"
: >"$tree/screen/terminal/key_decoder.h"
printf '#include "screen/console/console.h"\n#include <vector>\n' >"$tree/screen/console/console.cpp"
bash "$check" "$tree" >/dev/null 2>&1 || fail "an include from the source root was refused"

printf '#include "screen/console/console.h"\n  #include "../terminal/key_decoder.h"\n' >"$tree/screen/console/console.cpp"
printf '#include "console.h"\n' >"$tree/screen/console/other.cpp"
printf '#include "screen/terminal/../console/console.h"\n' >"$tree/screen/terminal/key_decoder.cpp"
if report=$(bash "$check" "$tree" 2>&1); then fail "relative includes passed"; fi
grep -q 'screen/console/console.cpp:2: #include "../terminal/key_decoder.h"' <<<"$report" ||
  fail "the include up a folder is not named: $report"
grep -q 'screen/console/other.cpp:1: #include "console.h"' <<<"$report" ||
  fail "the include beside the file is not named: $report"
grep -q 'screen/terminal/key_decoder.cpp:1:' <<<"$report" || fail "a path through .. is not named: $report"
[ "$(grep -c 'check-includes:' <<<"$report")" -eq 3 ] || fail "a good include was named: $report"

# In a git tree: files not yet added are checked, ignored ones are not.
rm -rf "$tree"/*
mkdir -p "$tree/screen/console"
: >"$tree/screen/console/console.h"
printf '#include "screen/console/console.h"\n' >"$tree/screen/console/console.cpp"
printf 'ignored.cpp\n' >"$tree/.gitignore"
git -C "$tree" init -q .
git -C "$tree" add .gitignore screen
git -C "$tree" -c user.name=t -c user.email=t@t commit -qm tree
printf '#include "console.h"\n' >"$tree/screen/console/untracked.cpp"
printf '#include "console.h"\n' >"$tree/ignored.cpp"
if report=$(bash "$check" "$tree" 2>&1); then fail "an untracked file's relative include passed"; fi
grep -q 'screen/console/untracked.cpp:1: #include "console.h"' <<<"$report" ||
  fail "the untracked file is not named: $report"
! grep -q 'ignored.cpp' <<<"$report" || fail "an ignored file was named: $report"
echo PASS
