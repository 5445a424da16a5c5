#!/usr/bin/env bash
# Fails, naming each file, when a C++ source differs from what the project's
# .clang-format makes of it. `make format` rewrites them. Files not yet added
# to git are checked too (all but the ignored ones).
#
# The tree follows clang-format 14's output; another major version formats
# some lines differently, so there the check says so and is skipped (status
# 77, which ctest counts as skipped), never failed.
# Usage: check-format.sh [SOURCE_ROOT]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
format=${CLANG_FORMAT:-clang-format}
pinned=14
if ! command -v "$format" >/dev/null 2>&1; then
  echo "check-format: $format not found (Debian package clang-format)" >&2
  exit 1
fi
version=$("$format" --version 2>/dev/null | sed -n 's/.*clang-format version \([0-9][0-9]*\).*/\1/p' | head -n 1)
if [ "$version" != "$pinned" ]; then
  echo "check-format: skipped: $format is version ${version:-unknown}, and the tree follows clang-format $pinned"
  exit 77
fi
sources() {
  if git rev-parse --show-toplevel >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | sort -u
  else
    find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||'
  fi
}
status=0
while IFS= read -r file; do
  [ -f "$file" ] || continue  # deleted, not yet committed
  if ! "$format" --style=file "$file" | cmp -s - "$file"; then
    echo "check-format: $file is not formatted as .clang-format asks; run 'make format'" >&2
    status=1
  fi
done < <(sources)
[ $status -eq 0 ] && echo "check-format: every C++ source is formatted"
exit $status
