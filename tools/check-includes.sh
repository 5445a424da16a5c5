#!/usr/bin/env bash
# Fails, naming each line, when a quoted #include is not a path from the
# source root to a file there ("screen/console/console.h"). The layer fence
# gives every target only the headers of what it links, but a relative path
# ("../terminal/key_decoder.h") is found next to the including file first and
# would reach past it. Files not yet added to git are checked too (all but
# the ignored ones). Usage: check-includes.sh [SOURCE_ROOT]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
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
# One grep over every file (a grep per file was most of the time it took); each
# hit is FILE:LINE:PATH (no file name here holds a colon).
status=0
while IFS= read -r hit; do
  path=${hit##*:}
  where=${hit%:*}
  if [[ "/$path/" == */./* || "/$path/" == */../* || ! -f "$path" ]]; then
    echo "check-includes: $where: #include \"$path\" is not a path from the source root" >&2
    status=1
  fi
done < <([ ${#files[@]} -eq 0 ] || grep -n -H '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' -- "${files[@]}" |
  sed 's/^\([^:]*:[0-9][0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/' || true)
[ $status -eq 0 ] && echo "check-includes: every include is a path from the source root"
exit $status
