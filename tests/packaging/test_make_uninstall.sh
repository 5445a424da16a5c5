#!/usr/bin/env bash
# `make uninstall` removes what the last install wrote, where it wrote it: a
# staged install (DESTDIR) followed by a plain `make uninstall`, as the
# README's block types it, empties the stage and leaves the live prefix it
# was staged for untouched. Where the record and the tree disagree (a file
# changed or gone, one a package owns, another DESTDIR) it removes nothing
# and says why.
# Usage: test_make_uninstall.sh <build-dir> <source-dir>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/deadline.sh"
build=$(realpath "$1")
source_dir=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $1"
  [ -z "${2-}" ] || printf '%s\n' "--- output ---" "$2"
  exit 1
}
live=$work/live
stage=$work/stage
# The record lives in a build directory of the test's own, so the build's
# real one (a developer's last install) is left alone.
mkdir -p "$work/build"
record=$work/build/install-record.txt
install_to() { # PREFIX DESTDIR RECORD
  fx_deadline 60 "tools/install.sh" bash "$source_dir/tools/install.sh" "$build" "$1" "$2" "$3" >"$work/install.log" 2>&1 ||
    fail "installing under $2$1 failed" "$(cat "$work/install.log")"
}
uninstall() { # make's arguments
  fx_deadline 60 "make uninstall" make -s -C "$source_dir" uninstall BUILD_DIR="$work/build" "$@" >"$work/uninstall.log" 2>&1
}
tree_sums() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 -r sha256sum); }

# The live prefix, installed first (its record put aside), then the stage for it.
install_to "$live" "" "$work/live-record.txt"
install_to "$live" "$stage" "$record"
live_before=$(tree_sums "$live")
staged=$stage$live
[ -f "$staged/bin/fretolux" ] && [ -f "$staged/share/bash-completion/completions/fretolux-print" ] ||
  fail "the staged install lacks its files" "$(find "$stage" | head)"
mkdir -p "$staged/share/mine"
echo kept >"$staged/share/mine/notes"

# Each refusal keeps every file and says what is wrong with which.
refused() { # WHAT EXPECTED-TEXT make-arguments...
  local what=$1 expected=$2
  shift 2
  if uninstall "$@"; then fail "make uninstall went ahead with $what" "$(cat "$work/uninstall.log")"; fi
  grep -qF -- "$expected" "$work/uninstall.log" || fail "make uninstall with $what does not say '$expected'" "$(cat "$work/uninstall.log")"
  [ -f "$staged/bin/fretolux" ] && [ -f "$staged/share/fretolux/scalefil" ] || fail "make uninstall with $what removed files"
  [ -f "$record" ] || fail "make uninstall with $what removed its record"
}
refused "another DESTDIR" "not under DESTDIR=$work/elsewhere" DESTDIR="$work/elsewhere"
cp "$staged/share/fretolux/scales.txt" "$work/scales.txt"
echo "my own scale" >>"$staged/share/fretolux/scales.txt"
refused "a changed file" "$staged/share/fretolux/scales.txt: changed since the install"
mv "$staged/share/fretolux/scales.txt" "$work/changed.txt"
refused "a missing file" "$staged/share/fretolux/scales.txt: missing"
cp "$work/scales.txt" "$staged/share/fretolux/scales.txt"
# A package owning a file, as dpkg -S tells it.
mkdir -p "$work/fake-bin"
printf '#!/bin/sh\nfor p; do [ "$p" = "%s" ] && echo "fretolux: $p"; done; exit 0\n' "$staged/bin/fretolux" >"$work/fake-bin/dpkg-query"
chmod +x "$work/fake-bin/dpkg-query"
refused "a file a package owns" "$staged/bin/fretolux: owned by the Debian package fretolux" PATH="$work/fake-bin:$PATH"

# As the README types it: the staged install, then a plain `make uninstall`.
uninstall || fail "make uninstall failed" "$(cat "$work/uninstall.log")"
left=$(find "$stage" -type f ! -path "$staged/share/mine/notes")
[ -z "$left" ] || fail "left after make uninstall: $left"
[ -f "$staged/share/mine/notes" ] || fail "make uninstall removed a file it did not install"
for dir in share/fretolux share/doc/fretolux; do
  [ ! -e "$staged/$dir" ] || fail "$dir is left"
done
[ "$(tree_sums "$live")" = "$live_before" ] || fail "make uninstall of the stage changed the live prefix $live"
[ ! -e "$record" ] || fail "the record is left after the uninstall"
if uninstall; then fail "a second make uninstall found something to remove"; fi
grep -q "nothing was installed" "$work/uninstall.log" || fail "a second make uninstall does not say why it stops" "$(cat "$work/uninstall.log")"
echo PASS
