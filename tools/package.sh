#!/usr/bin/env bash
# package.sh [BUILD_DIR]   (`make package`; BUILD_DIR is build-deb by default)
# The .deb, built the way Debian builds its own: a build directory of its
# own under /usr, without the tests, with the flags dpkg-buildflags gives
# (all its hardening, bindnow included), and reproducibly: the same source
# in any folder gives the same .deb, bit for bit. The time stamps are the
# last commit's (SOURCE_DATE_EPOCH, unless it is set already; outside git
# the changelog's date), and the folders are cut out of what the compiler
# writes down (-ffile-prefix-map).
set -euo pipefail
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m -- "${1:-$source_dir/build-deb}")
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cd "$source_dir"
if [ -z "${SOURCE_DATE_EPOCH-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || true)
  [ -n "$SOURCE_DATE_EPOCH" ] ||
    SOURCE_DATE_EPOCH=$(date -d "$(sed -n 's/^ -- .*>  //p' packaging/changelog.Debian | head -n 1)" +%s)
fi
export SOURCE_DATE_EPOCH
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# (dpkg-buildflags maps the current directory, the source, to "." itself)
prefix_maps=
case $build/ in "$source_dir"/*) ;; *) prefix_maps="-ffile-prefix-map=$build=./build-deb" ;; esac
cmake -S "$source_dir" -B "$build" -DFRETOLUX_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS) $prefix_maps" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" -DCMAKE_RULE_MESSAGES=OFF >/dev/null
set -o pipefail
cmake --build "$build" -j "$jobs" -- --no-print-directory 2>&1 | { grep -v -E '^\[ *[0-9]+%\] Built target ' || true; }
cd "$build" && cpack -G DEB >/dev/null
ls "$build"/fretolux_*.deb
