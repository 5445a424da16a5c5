#!/usr/bin/env bash
# Fails, naming the file, when a source's compile-time checks (static_assert)
# do not hold under GCC with -fsanitize=undefined: the null-pointer sanitizer
# there turns some comparisons that clang folds into run-time ones, and the
# sanitizer build must stay open to both compilers. Exits 77 (skipped) where
# there is no g++. Usage: check-constant-checks.sh [SOURCE_ROOT]
set -uo pipefail
cd "${1:-$(dirname "$0")/..}" || exit 1
gcc=${FRETOLUX_GXX:-g++}
command -v "$gcc" >/dev/null || { echo "check-constant-checks: skipped: no $gcc on PATH"; exit 77; }
status=0
while IFS= read -r file; do
  if ! report=$(timeout 60 "$gcc" -std=c++20 -fsanitize=undefined -fsyntax-only -I . -x c++ "$file" 2>&1); then
    echo "check-constant-checks: $file:" >&2
    grep -m 5 'error' <<<"$report" >&2
    status=1
  fi
done < <(git ls-files -- '*.h' '*.cpp' ':!:tests/*' ':!:bench/*' | xargs grep -l 'static_assert' --)
[ $status -eq 0 ] && echo "check-constant-checks: every compile-time check holds under g++ -fsanitize=undefined"
exit $status
