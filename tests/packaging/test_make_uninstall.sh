#!/usr/bin/env bash
# `make uninstall` removes what the install put under DESTDIR, and the
# program's own folders once empty, and keeps a file the install did not put
# there.
# Usage: test_make_uninstall.sh <build-dir> <source-dir>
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
stage=$work/stage
# A build directory of its own holding the manifest, so the real one is left alone.
mkdir -p "$work/build"
# The build's own manifest is what `make install` wrote, for `make uninstall`:
# an install for a test leaves it alone (naming the one component, cmake
# writes install_manifest_Unspecified.txt instead).
manifest_before=$(cat "$build/install_manifest.txt" 2>/dev/null || echo none)
fx_deadline 60 "cmake --install" env DESTDIR="$stage" cmake --install "$build" --component Unspecified --prefix /usr >"$work/install.log" 2>&1 || fail "cmake --install failed"
[ "$(cat "$build/install_manifest.txt" 2>/dev/null || echo none)" = "$manifest_before" ] ||
  fail "the install for this test replaced $build/install_manifest.txt, which make uninstall reads"
# The manifest as cmake writes it, one installed path a line, from the stage
# (other tests install from the same build at the same time).
(cd "$stage" && find . \( -type f -o -type l \) | sed 's|^\.||') >"$work/build/install_manifest.txt"
[ -f "$stage/usr/share/bash-completion/completions/fretolux-print" ] || fail "the completion was not installed"
mkdir -p "$stage/usr/share/mine"
echo kept >"$stage/usr/share/mine/notes"
fx_deadline 60 "make uninstall" make -s -C "$source_dir" uninstall BUILD_DIR="$work/build" DESTDIR="$stage" >"$work/uninstall.log" 2>&1 ||
  fail "make uninstall failed: $(cat "$work/uninstall.log")"
left=$(find "$stage" -type f ! -path "$stage/usr/share/mine/notes")
[ -z "$left" ] || fail "left after make uninstall: $left"
[ -f "$stage/usr/share/mine/notes" ] || fail "make uninstall removed a file it did not install"
for dir in usr/share/fretolux usr/share/doc/fretolux; do
  [ ! -e "$stage/$dir" ] || fail "$dir is left"
done
echo PASS
