#!/usr/bin/env bash
# Installs what building and testing Fretolux needs, where it is missing.
# Debian and Ubuntu: apt-get as root, sudo otherwise. Elsewhere: a list to install.
set -euo pipefail

# command-or-file to test, Debian package that provides it
needs=(
  "cmd:cmake cmake"
  "cmd:g++ g++"
  "cmd:make make"
  "cmd:tmux tmux"
  "cmd:clang++ clang"
  "cmd:clang-format clang-format"
  "file:/usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.fuzzer-x86_64.a libclang-rt-14-dev"
  "file:/usr/include/ncursesw/ncurses.h libncurses-dev"
  "file:/usr/include/alsa/asoundlib.h libasound2-dev"
  "file:/usr/include/gtest/gtest.h libgtest-dev"
)

missing=()
for entry in "${needs[@]}"; do
  probe=${entry%% *}
  package=${entry#* }
  case $probe in
    cmd:*) command -v "${probe#cmd:}" >/dev/null 2>&1 || missing+=("$package") ;;
    file:*) [ -e "${probe#file:}" ] || missing+=("$package") ;;
  esac
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
  echo "Fretolux needs these (Debian package names): ${missing[*]}" >&2
  echo "Install the equivalents with your system's package manager, then run make again." >&2
  exit 1
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then as_root=(sudo); else
    echo "Fretolux needs: ${missing[*]} (run as root or install sudo)" >&2
    exit 1
  fi
fi
echo "Installing build dependencies: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
