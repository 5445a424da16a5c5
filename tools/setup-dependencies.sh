#!/usr/bin/env bash
# setup-dependencies.sh [build|test]
# setup-dependencies.sh --list build|test   (the set's packages, one a line)
# setup-dependencies.sh --readme             (the README's list of them)
# FRETOLUX_INSTALL=no: installs nothing; says what is missing and stops
# (status 1) where something is, for contributors who install by hand.
# Installs what Fretolux needs, where it is missing: `build` what building and
# running need (`make run`), `test` that and what the tests need (`make test`).
# Debian and Ubuntu: apt-get as root, sudo otherwise. Elsewhere: a list to
# install. The sanitizer and fuzz step needs clang and its fuzzer runtime;
# where this system has none to install, the step is skipped and says so
# (tools/fuzzer-runtime.sh), so those two are wanted but not required.
set -euo pipefail
cd "$(dirname "$0")/.."

list=0 readme=0
case ${1-} in
  --list) list=1; shift ;;
  --readme) readme=1; set -- test ;;
esac
set_name=${1:-build}
case $set_name in
  build|test) ;;
  -h|--help) echo "usage: tools/setup-dependencies.sh [--list|--readme] [build|test]"; exit 0 ;;
  *) echo "setup-dependencies: unknown set '$set_name' (build or test)" >&2; exit 2 ;;
esac

# Each entry: a probe (cmd:NAME or file:PATH), the Debian package, and what
# it is for (the README's list is written from these: --readme).
build_needs=(
  "cmd:cmake cmake CMake"
  "cmd:g++ g++ the C++20 compiler"
  "cmd:make make make"
  "cmd:gzip gzip gzip, for the man pages"
  "cmd:dpkg-buildflags dpkg-dev dpkg-buildflags, for make package"
  "file:/usr/include/ncursesw/ncurses.h libncurses-dev ncursesw and terminfo"
  "file:/usr/include/alsa/asoundlib.h libasound2-dev the ALSA headers"
  "file:/usr/include/CLI/CLI.hpp libcli11-dev CLI11, for the command lines"
  "file:/usr/include/nlohmann/json.hpp nlohmann-json3-dev nlohmann-json, for JSON output"
  "cmd:pkg-config pkg-config pkg-config, to find librsvg and cairo"
  "file:/usr/include/librsvg-2.0/librsvg/rsvg.h librsvg2-dev librsvg, for fretolux-print's PNG and PDF"
  "file:/usr/include/cairo/cairo-pdf.h libcairo2-dev cairo, for fretolux-print's PNG and PDF"
  "file:/usr/include/aubio/aubio.h libaubio-dev aubio, for fretolux-practice's listening"
)
test_needs=(
  "cmd:tmux tmux tmux, for the end-to-end tests"
  "cmd:clang-format clang-format clang-format, for the format check"
  "cmd:man man-db man, for the man page checks"
  "file:/usr/include/gtest/gtest.h libgtest-dev GoogleTest"
  "cmd:rsvg-convert librsvg2-bin rsvg-convert, for the SVG checks"
  "cmd:xmllint libxml2-utils xmllint, for the SVG checks"
  "cmd:python3 python3 python3, for the SVG checks"
  "file:/usr/share/bash-completion/bash_completion bash-completion bash-completion, for the completion test"
  "cmd:zsh zsh zsh, for the completion test"
  "cmd:fish fish fish, for the completion test"
  "cmd:lintian lintian lintian, for the package test"
  "cmd:chromium chromium Chromium (about 290 MB), for the web page test"
  "cmd:pdftotext poppler-utils pdftotext, for the handout test"
  "file:/usr/include/fluidsynth.h libfluidsynth-dev FluidSynth, for the listening tests"
  "file:/usr/share/sounds/sf2/FluidR3_GM.sf2 fluid-soundfont-gm a General MIDI sound font (about 140 MB), for the listening tests"
)
# Wanted for the sanitizer and fuzz step; installed where the system has them.
test_wants=(
  "cmd:clang++ clang clang, for the sanitizer and fuzz step, where the system has it"
)

package_of() { local rest=${1#* }; echo "${rest%% *}"; }
purpose_of() { local rest=${1#* }; echo "${rest#* }"; }

if [ $list -eq 1 ]; then
  entries=("${build_needs[@]}")
  [ "$set_name" = build ] || entries+=("${test_needs[@]}" "${test_wants[@]}")
  for entry in "${entries[@]}"; do package_of "$entry"; done
  exit 0
fi

# The README's block: what each command installs, from the lists above.
if [ $readme -eq 1 ]; then
  echo "<!-- dependencies: written by tools/setup-dependencies.sh --readme, do not edit by hand -->"
  echo "\`make run\` and \`make\` (the build set):"
  echo
  for entry in "${build_needs[@]}"; do echo "- \`$(package_of "$entry")\`: $(purpose_of "$entry")"; done
  echo
  echo "\`make test\` (the build set and the test set):"
  echo
  for entry in "${test_needs[@]}" "${test_wants[@]}"; do echo "- \`$(package_of "$entry")\`: $(purpose_of "$entry")"; done
  echo "- \`libclang-rt-N-dev\` (N the installed clang's version): clang's fuzzer runtime, where the system has it"
  echo "<!-- end of dependencies -->"
  exit 0
fi

missing_from() {
  local entry probe package
  for entry in "$@"; do
    probe=${entry%% *}
    package=$(package_of "$entry")
    case $probe in
      cmd:*) command -v "${probe#cmd:}" >/dev/null 2>&1 || echo "$package" ;;
      file:*) [ -e "${probe#file:}" ] || echo "$package" ;;
    esac
  done
}

# The package holding clang's fuzzer runtime, for the clang installed:
# libclang-rt-N-dev on current releases, else whatever apt knows by that name.
fuzzer_runtime_package() {
  local major candidate compiler=${CLANG_CXX:-clang++}
  command -v "$compiler" >/dev/null 2>&1 || return 0
  bash tools/fuzzer-runtime.sh >/dev/null 2>&1 && return 0
  major=$("$compiler" -dumpversion 2>/dev/null | cut -d. -f1)
  for candidate in "libclang-rt-$major-dev" libclang-rt-dev "libclang-common-$major-dev"; do
    if apt-cache show "$candidate" >/dev/null 2>&1; then
      echo "$candidate"
      return 0
    fi
  done
}

available() {
  local package
  for package in "$@"; do
    apt-cache show "$package" >/dev/null 2>&1 && echo "$package"
  done
  return 0
}

as_root=()
apt_get() {
  if [ ${#as_root[@]} -eq 0 ] && [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then as_root=(sudo); else
      echo "Fretolux needs: $* (run as root or install sudo)" >&2
      return 1
    fi
  fi
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get "$@"
}

updated=0
install_packages() {
  [ $# -gt 0 ] || return 0
  if [ $updated -eq 0 ]; then
    apt_get update -qq
    updated=1
  fi
  echo "Installing: $*"
  apt_get install -y -qq --no-install-recommends "$@" >/dev/null
}

mapfile -t required < <(missing_from "${build_needs[@]}")
if [ "$set_name" = test ]; then
  mapfile -t -O ${#required[@]} required < <(missing_from "${test_needs[@]}")
fi

if [ "${FRETOLUX_INSTALL:-yes}" = no ]; then
  if [ "$set_name" = test ]; then
    mapfile -t -O ${#required[@]} required < <(missing_from "${test_wants[@]}")
  fi
  [ ${#required[@]} -gt 0 ] || exit 0
  echo "Fretolux needs these, not installed (FRETOLUX_INSTALL=no: nothing was installed):" >&2
  printf '  %s\n' "${required[@]}" >&2
  echo "Install them (Debian package names), then run make again." >&2
  exit 1
fi

if ! command -v apt-get >/dev/null 2>&1; then
  if [ ${#required[@]} -gt 0 ]; then
    echo "Fretolux needs these (Debian package names): ${required[*]}" >&2
    echo "Install the equivalents with your system's package manager, then run make again." >&2
    exit 1
  fi
  exit 0
fi

install_packages "${required[@]}"

# clang and its fuzzer runtime: only what this release has, and never a
# reason to stop; the sanitizer step says what is missing.
if [ "$set_name" = test ]; then
  mapfile -t wanted < <(missing_from "${test_wants[@]}")
  if [ ${#wanted[@]} -gt 0 ]; then
    [ $updated -eq 1 ] || { apt_get update -qq || true; updated=1; }
    mapfile -t wanted < <(available "${wanted[@]}")
    install_packages "${wanted[@]}" || true
  fi
  if ! bash tools/fuzzer-runtime.sh >/dev/null 2>&1; then
    [ $updated -eq 1 ] || { apt_get update -qq || true; updated=1; }
    runtime=$(fuzzer_runtime_package)
    [ -z "$runtime" ] || install_packages "$runtime" || true
  fi
fi
exit 0
