#!/usr/bin/env bash
# install.sh BUILD_DIR PREFIX DESTDIR RECORD
# `make install`: installs the build under DESTDIR/PREFIX and writes RECORD,
# what `make uninstall` reads: where the install went (DESTDIR and PREFIX)
# and, for every file it wrote, the file's SHA-256 and its full path
# (DESTDIR included), so an uninstall removes those files and no others,
# and none that changed since. The list comes from this install's own
# output, so another install from the same build at the same time cannot
# mix into it.
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: install.sh BUILD_DIR PREFIX DESTDIR RECORD" >&2; exit 2; }
build=$1 prefix=$2 destdir=$3 record=$4
case $prefix in /*) ;; *) echo "make install: PREFIX must be an absolute path (not '$prefix')" >&2; exit 2 ;; esac
if [ -n "$destdir" ]; then
  case $destdir in /*) ;; *) destdir=$(realpath -m -- "$destdir") ;; esac
fi
log=$(mktemp)
trap 'rm -f "$log" "$record.new"' EXIT
# (the component keeps the build's install_manifest.txt of cmake's own
# untouched: it lists paths without DESTDIR, which is not where they went)
if ! DESTDIR=$destdir cmake --install "$build" --prefix "$prefix" --component Unspecified >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
{
  printf 'destdir\t%s\n' "$destdir"
  printf 'prefix\t%s\n' "$prefix"
  sed -n -E 's/^-- (Installing|Up-to-date): //p' "$log" | while IFS= read -r path; do
    [ -f "$path" ] && [ ! -L "$path" ] || continue
    sha256sum -- "$path"
  done
} >"$record.new"
mv -f -- "$record.new" "$record"
echo "Installed under ${destdir}${prefix} ($(($(wc -l <"$record") - 2)) files, listed in $record)"
