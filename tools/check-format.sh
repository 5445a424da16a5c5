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
files=()
while IFS= read -r file; do
  [ -f "$file" ] || continue  # deleted, not yet committed
  files+=("$file")
done < <(sources)
[ ${#files[@]} -gt 0 ] || { echo "check-format: no C++ source to check"; exit 0; }
# One clang-format for the whole tree (one per file took ten times as long):
# --dry-run reports the first place it would change in each file, and the
# report names the files.
status=0
report=$("$format" --style=file --dry-run --ferror-limit=1 "${files[@]}" 2>&1) || status=$?
misformatted=$(sed -n 's/^\(.*\):[0-9][0-9]*:[0-9][0-9]*: warning: code should be clang-formatted.*/\1/p' <<<"$report" | sort -u)
if [ $status -ne 0 ]; then
  printf '%s\n' "$report" >&2
  echo "check-format: $format failed (status $status)" >&2
  exit 1
fi
if [ -n "$misformatted" ]; then
  while IFS= read -r file; do
    echo "check-format: $file is not formatted as .clang-format asks; run 'make format'" >&2
  done <<<"$misformatted"
  exit 1
fi
echo "check-format: every C++ source is formatted"
