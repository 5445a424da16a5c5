#!/usr/bin/env bash
# make run installs what building and running need and no test tool; make
# test installs both sets.
set -euo pipefail
source "$(dirname "$0")/../support/deadline.sh"
cd "$(dirname "$0")/../.."
fail() {
  echo "FAIL: $1"
  exit 1
}
build=$(fx_deadline 30 "setup-dependencies.sh --list build" bash tools/setup-dependencies.sh --list build)
test=$(fx_deadline 30 "setup-dependencies.sh --list test" bash tools/setup-dependencies.sh --list test)
for package in cmake g++ make libncurses-dev libasound2-dev libcli11-dev librsvg2-dev libcairo2-dev; do
  grep -qx "$package" <<<"$build" || fail "the build set lacks $package"
done
for package in libgtest-dev tmux clang clang-format chromium poppler-utils; do
  if grep -qx "$package" <<<"$build"; then fail "the build set holds the test tool $package"; fi
  grep -qx "$package" <<<"$test" || fail "the test set lacks $package"
done
while read -r package; do
  grep -qx "$package" <<<"$test" || fail "the test set lacks the build need $package"
done <<<"$build"

# What make would run, without running it.
run=$(fx_deadline 30 "make -n run" make -n run BUILD_DIR=build-dry-run)
grep -q "setup-dependencies.sh build" <<<"$run" || fail "make run does not install the build set"
if grep -q "setup-dependencies.sh test" <<<"$run"; then fail "make run installs the test set"; fi
# (make -n test would run its recursive make; its prerequisites say it.)
grep -Eq '^test:.* setup-test( |$)' Makefile || fail "make test does not install the test set"
grep -q "setup-dependencies.sh test" <<<"$(fx_deadline 30 "make -n setup-test" make -n setup-test)" || fail "make setup-test does not install the test set"
echo PASS
