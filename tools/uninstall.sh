#!/usr/bin/env bash
# uninstall.sh RECORD [DESTDIR]
# `make uninstall`: removes the files the last `make install` wrote, where it
# wrote them (RECORD, from tools/install.sh, holds their full paths, DESTDIR
# included), then the program's own folders once empty. It removes nothing
# when the record and the tree disagree: a file missing, changed since the
# install, or owned by a Debian package (the .deb installed over the same
# paths) is named with its reason, and everything is kept. A DESTDIR given
# here must be the one the install used.
set -euo pipefail
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: uninstall.sh RECORD [DESTDIR]" >&2; exit 2; }
record=$1 given_destdir=${2-}
say() { echo "make uninstall: $*" >&2; }
[ -f "$record" ] || { say "no $record: nothing was installed from this build (make install first)"; exit 1; }

destdir= prefix= header=0
declare -a sums=() paths=()
while IFS= read -r line || [ -n "$line" ]; do
  case $line in
    destdir$'\t'*) destdir=${line#destdir$'\t'}; header=$((header + 1)) ;;
    prefix$'\t'*) prefix=${line#prefix$'\t'}; header=$((header + 1)) ;;
    '') ;;
    *)
      sum=${line%%  *}
      path=${line#*  }
      [[ $sum =~ ^[0-9a-f]{64}$ && $path == /* ]] || { say "$record is damaged (line: $line); nothing removed"; exit 1; }
      sums+=("$sum")
      paths+=("$path")
      ;;
  esac
done <"$record"
[ $header -eq 2 ] || { say "$record is not an install record of tools/install.sh; nothing removed"; exit 1; }

if [ -n "$given_destdir" ]; then
  case $given_destdir in /*) ;; *) given_destdir=$(realpath -m -- "$given_destdir") ;; esac
  if [ "${given_destdir%/}" != "${destdir%/}" ]; then
    say "the last install went to ${destdir:-the live system (no DESTDIR)}${prefix}, not under DESTDIR=$given_destdir; nothing removed"
    say "run make uninstall without DESTDIR to remove what that install wrote"
    exit 1
  fi
fi

problems=()
for i in "${!paths[@]}"; do
  path=${paths[$i]}
  if [ -L "$path" ] || { [ -e "$path" ] && [ ! -f "$path" ]; }; then
    problems+=("$path: no longer the file the install wrote (now a link or not a regular file)")
  elif [ ! -e "$path" ]; then
    problems+=("$path: missing (removed since the install)")
  elif [ "$(sha256sum <"$path" | cut -d' ' -f1)" != "${sums[$i]}" ]; then
    problems+=("$path: changed since the install")
  fi
done
# A file a package owns is the package's to remove, whatever its contents.
if command -v dpkg-query >/dev/null 2>&1 && [ ${#paths[@]} -gt 0 ]; then
  while IFS= read -r owned; do
    case $owned in
      diversion\ *) ;;
      *": /"*) problems+=("${owned#*: }: owned by the Debian package ${owned%%: *} (dpkg -S)") ;;
    esac
  done < <(dpkg-query -S -- "${paths[@]}" 2>/dev/null || true)
fi
if [ ${#problems[@]} -gt 0 ]; then
  say "nothing removed: $record and the installed files disagree:"
  printf '  %s\n' "${problems[@]}" >&2
  say "restore or remove those by hand (a package's files with apt or dpkg), then run it again"
  exit 1
fi

for path in "${paths[@]}"; do rm -f -- "$path"; done
# The program's own folders go once empty; the shared ones (bin, share/man)
# stay, as they were there before.
root=${destdir%/}${prefix%/}
for dir in share/fretolux share/doc/fretolux; do
  [ ! -d "$root/$dir" ] || rmdir -- "$root/$dir" 2>/dev/null || true
done
rm -f -- "$record"
echo "Removed the ${#paths[@]} files the last install wrote under $root"
