#!/usr/bin/env bash
# The format check names a badly formatted source whether it is committed or
# not yet added to git, leaves ignored files alone, and with a clang-format of
# another major version than the tree's says so and is skipped (77).
set -euo pipefail
here=$(realpath "$(dirname "$0")")
check=$here/../../tools/check-format.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
fail() {
  echo "FAIL: $1"
  exit 1
}
command -v clang-format >/dev/null || fail "clang-format is missing (tools/setup-dependencies.sh build installs it)"
real_version=$(clang-format --version | sed -n 's/.*clang-format version \([0-9][0-9]*\).*/\1/p')

cp "$here/../../.clang-format" "$tree/"
cd "$tree"
git init -q .
printf 'ignored.cpp\n' >.gitignore
printf 'int Formatted() { return 1; }\n' >committed.cpp
git add .clang-format .gitignore committed.cpp
git -c user.name=t -c user.email=t@t commit -qm tree
printf 'int   Untracked( ){return 2;}\n' >untracked.cpp
printf 'int   Ignored( ){return 3;}\n' >ignored.cpp

if [ "$real_version" = 14 ]; then
  if report=$(bash "$check" "$tree" 2>&1); then fail "an untracked, badly formatted file passed"; fi
  grep -q 'check-format: untracked.cpp is not formatted' <<<"$report" || fail "the untracked file is not named: $report"
  ! grep -q 'ignored.cpp\|committed.cpp' <<<"$report" || fail "an ignored or good file was named: $report"
  printf 'int   Committed( ){return 1;}\n' >committed.cpp
  rm untracked.cpp
  if report=$(bash "$check" "$tree" 2>&1); then fail "a committed, badly formatted file passed"; fi
  grep -q 'check-format: committed.cpp is not formatted' <<<"$report" || fail "the committed file is not named: $report"
fi

# Another major version (and one that gives no version at all): skipped.
for shown in "Ubuntu clang-format version 19.1.7 (1ubuntu1)" "something else"; do
  printf '#!/bin/sh\necho "%s"\n' "$shown" >"$tree/fake-format"
  chmod +x "$tree/fake-format"
  status=0
  report=$(CLANG_FORMAT=$tree/fake-format bash "$check" "$tree" 2>&1) || status=$?
  [ $status -eq 77 ] || fail "with \"$shown\" the check ended with $status, not 77 (skipped): $report"
  grep -q 'check-format: skipped: .* is version .*, and the tree follows clang-format 14' <<<"$report" ||
    fail "the skip does not say why: $report"
done
echo PASS
