#!/usr/bin/env bash
# Fails, naming each file, when a C++ source differs from what the project's
# .clang-format makes of it. `make format` rewrites them.
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format}
if ! command -v "$format" >/dev/null 2>&1; then
  echo "check-format: $format not found (Debian package clang-format)" >&2
  exit 1
fi
status=0
while IFS= read -r file; do
  if ! "$format" --style=file "$file" | cmp -s - "$file"; then
    echo "check-format: $file is not formatted as .clang-format asks; run 'make format'" >&2
    status=1
  fi
done < <(git ls-files -- '*.cpp' '*.h' 2>/dev/null || find . -name '*.cpp' -o -name '*.h')
[ $status -eq 0 ] && echo "check-format: every C++ source is formatted"
exit $status
