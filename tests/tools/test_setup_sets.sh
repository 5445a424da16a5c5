#!/usr/bin/env bash
# make run installs what building and running need and no test tool; make
# test installs both sets. The README lists exactly what each installs, as
# the script writes it from its own lists; FRETOLUX_INSTALL=no installs
# nothing and lists what is missing.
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
# The README's list is the script's own, package for package.
block=$(fx_deadline 30 "setup-dependencies.sh --readme" bash tools/setup-dependencies.sh --readme)
readme_block=$(bash tools/readme-block.sh extract "$(head -n 1 <<<"$block")" "$(tail -n 1 <<<"$block")" README.md)
[ "$readme_block" = "$block" ] ||
  fail "README.md's list of what make installs is not the script's (tools/setup-dependencies.sh --readme): $(diff <(echo "$readme_block") <(echo "$block"))"
listed=$(grep -oE '^- `[^`]+`' <<<"$block" | sed -E 's/^- `//; s/`$//' | grep -v -- '-N-' | sort)
[ "$listed" = "$(sort -u <<<"$test")" ] || fail "the README block does not list the test set: $(diff <(echo "$listed") <(sort -u <<<"$test"))"

# FRETOLUX_INSTALL=no on a machine with nothing: every package named, none
# installed (an apt-get or sudo here would record its call).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
ln -s "$(command -v dirname)" "$work/bin/dirname"
for tool in apt-get sudo; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/called"\n' "$tool" "$work" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
status=0
fx_deadline 30 "setup-dependencies.sh with FRETOLUX_INSTALL=no" \
  env PATH="$work/bin" FRETOLUX_INSTALL=no "$BASH" tools/setup-dependencies.sh test >"$work/out" 2>&1 || status=$?
[ $status -eq 1 ] || fail "FRETOLUX_INSTALL=no with packages missing ends with $status, not 1: $(cat "$work/out")"
[ ! -e "$work/called" ] || fail "FRETOLUX_INSTALL=no ran: $(cat "$work/called")"
# (the header probes find this machine's headers: the commands are missing)
for package in cmake g++ pkg-config tmux lintian; do
  grep -qx "  $package" "$work/out" || fail "FRETOLUX_INSTALL=no does not name the missing $package: $(cat "$work/out")"
done
echo PASS
