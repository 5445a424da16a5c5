#!/usr/bin/env bash
# The .deb, end to end: built as the README's recipe builds it (a build of
# its own under /usr with dpkg-buildflags), checked with lintian (no error
# or warning the package's overrides do not explain), its control fields and
# files looked at, installed, used by a new user (seed, -u on a real
# terminal, print, completion, identify where the package has it) and
# purged. Needs root, dpkg and lintian, and no fretolux package installed
# already: otherwise it is skipped (77). Everything it made is removed, pass
# or fail.
# Usage: test_debian_package.sh <source-dir>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/deadline.sh"
source_dir=$(realpath "$1")
jobs=${JOBS:-4}
skip() {
  echo "SKIP: $1"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "needs root to install the package"
for tool in dpkg dpkg-deb dpkg-buildflags lintian cpack useradd runuser tmux; do
  command -v "$tool" >/dev/null || skip "$tool is missing"
done
# The package is installed system-wide: two runs at once (two build trees on
# one machine) would purge each other's, so they take turns.
exec 7>/var/lock/fretolux-package-test.lock
flock -w 600 7 || { echo "FAIL: timed out after 600 s waiting for another package test to end"; exit 1; }
if dpkg-query -W -f '${Status}' fretolux 2>/dev/null | grep -q installed; then
  skip "a fretolux package is installed already"
fi

work=$(mktemp -d)
user=fxpkg$$
installed=0
cleanup() {
  # A plain deadline here: the clean-up goes on past a server that hangs.
  timeout 10 runuser -u "$user" -- tmux -L fxpkg kill-server >/dev/null 2>&1 || true
  [ $installed -eq 0 ] || timeout 120 dpkg --purge fretolux >/dev/null 2>&1 || true
  if id "$user" >/dev/null 2>&1; then userdel -r "$user" >/dev/null 2>&1 || userdel "$user" || true; fi
  rm -rf "$work" "/tmp/$user-home"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $1"
  [ -z "${2-}" ] || printf '%s\n' "--- $2 ---" "${3-}"
  exit 1
}

# The recipe, in a build directory of its own.
build=$work/build-deb
(
  cd "$work"
  fx_deadline 120 "cmake to configure the package build" \
    cmake -S "$source_dir" -B "$build" -DFRETOLUX_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" &&
    fx_deadline 720 "the package build" cmake --build "$build" -j "$jobs" && cd "$build" &&
    fx_deadline 180 "cpack -G DEB" cpack -G DEB
) >"$work/build.log" 2>&1 || fail "building the package failed" "build log" "$(tail -40 "$work/build.log")"
deb=$(ls "$build"/fretolux_*.deb)

# lintian: nothing but information and what the overrides explain.
fx_deadline 300 "lintian" lintian --info "$deb" >"$work/lintian.txt" 2>&1 || true
reported=$(grep -E '^[EW]: ' "$work/lintian.txt" || true)
[ -z "$reported" ] || fail "lintian reports errors or warnings" "lintian" "$(cat "$work/lintian.txt")"

# The control fields and the files.
field() { fx_deadline 30 "dpkg-deb -f $1" dpkg-deb -f "$deb" "$1"; }
[[ $(field Recommends) == *libasound2* ]] || fail "ALSA is not recommended: $(field Recommends)"
[[ $(field Depends) != *libasound* ]] || fail "ALSA is a dependency: $(field Depends)"
fx_deadline 60 "dpkg-deb -x" dpkg-deb -x "$deb" "$work/tree"
for file in usr/share/doc/fretolux/changelog.Debian.gz usr/share/doc/fretolux/README.md \
  usr/share/bash-completion/completions/fretolux usr/share/bash-completion/completions/fretolux-print \
  usr/share/lintian/overrides/fretolux; do
  [ -f "$work/tree/$file" ] || fail "the package lacks $file"
done
readme=$work/tree/usr/share/doc/fretolux/README.md
grep -q '^## Keys' "$readme" || fail "the installed README lacks the users' sections"
! grep -q -E '^## (Test it|Working on Fretolux|Benchmark)' "$readme" || fail "the installed README holds the developers' sections"
for page in "$work"/tree/usr/share/man/man1/*.1.gz; do
  [[ $(zcat "$page" | sed -n '/^\.TH /p') =~ ^\.TH\ [^\ ]+\ 1\ \"[0-9]{4}-[0-9]{2}-[0-9]{2}\" ]] ||
    fail "$(basename "$page") has no date"
done
for program in "$work"/tree/usr/bin/*; do
  if grep -a -q /usr/local "$program"; then fail "$(basename "$program") holds a /usr/local path"; fi
  # (whole outputs, not pipes into grep -q, which would cut them off)
  if [[ $(head -c 4 "$program" | tr -d '\177') == ELF ]]; then
    [[ $(readelf -lW "$program") == *GNU_RELRO* ]] || fail "$(basename "$program") is linked without RELRO"
    [[ $(readelf -hW "$program") == *"DYN ("* ]] || fail "$(basename "$program") is not position independent"
    [[ $(readelf -sW --dyn-syms "$program") =~ __[a-z_]+_chk ]] ||
      fail "$(basename "$program") is built without _FORTIFY_SOURCE"
  fi
done

# Installed, and used by a user who has never run it.
fx_deadline 120 "dpkg -i" dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || fail "dpkg -i failed" "dpkg" "$(cat "$work/dpkg.log")"
installed=1
useradd --create-home --home-dir "/tmp/$user-home" --shell /bin/bash "$user"
as_user() { fx_deadline 60 "$* as $user" runuser -u "$user" -- env -i HOME="/tmp/$user-home" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"; }

as_user fretolux-seed --user >"$work/seed.log" 2>&1 || fail "fretolux-seed --user failed" "output" "$(cat "$work/seed.log")"
as_user test -s "/tmp/$user-home/.local/share/fretolux/scalefil" || fail "fretolux-seed --user left no scalefil"
as_user fretolux-print -u Major >"$work/print.txt" 2>&1 || fail "fretolux-print -u Major failed" "output" "$(cat "$work/print.txt")"
grep -q 'Major' "$work/print.txt" || fail "fretolux-print -u Major printed no Major" "output" "$(cat "$work/print.txt")"

# The program on a real terminal: its main screen, then q ends it with 0.
wait_until() {
  local what=$1 deadline=$((SECONDS + 20))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for $what" "pane" "$(pane)"
    sleep 0.1
  done
}
pane() { fx_deadline 10 "tmux capture-pane" runuser -u "$user" -- tmux -L fxpkg capture-pane -p -t 0 2>/dev/null || true; }
pane_has() { [[ $(pane) == *"$1"* ]]; }
status_file=/tmp/$user-home/status
fx_deadline 10 "tmux new-session" runuser -u "$user" -- env -i HOME="/tmp/$user-home" PATH=/usr/bin:/bin LANG=C.UTF-8 \
  TERM=screen tmux -L fxpkg -f /dev/null new-session -d -x 80 -y 25 -c "/tmp/$user-home" \
  "fretolux -u; echo \$? >'$status_file'; sleep 30"
wait_until "the main screen of fretolux -u" pane_has 'Help is On'
fx_deadline 10 "tmux send-keys" runuser -u "$user" -- tmux -L fxpkg send-keys -t 0 q
wait_until "fretolux -u to end after q" test -s "$status_file"
[ "$(cat "$status_file")" = 0 ] || fail "fretolux -u ended with status $(cat "$status_file")"

# Completion as bash-completion loads it for the installed command.
completion=$(as_user bash -c '
  source /usr/share/bash-completion/bash_completion
  _completion_loader fretolux-print
  COMP_WORDS=(fretolux-print -u -t Half); COMP_CWORD=3
  $(complete -p fretolux-print | sed -n "s/.*-F \([^ ]*\) .*/\1/p") fretolux-print Half -t
  printf "%s\n" "${COMPREPLY[@]}"' 2>&1) || true
[ "$completion" = 'Half\ step\ down' ] || fail "completing fretolux-print -u -t Half" "offered" "$completion"

if [ -x /usr/bin/fretolux-identify ]; then
  as_user fretolux-identify --help >"$work/identify.txt" 2>&1 || fail "fretolux-identify --help failed" "output" "$(cat "$work/identify.txt")"
fi

# Purged: nothing of it left.
fx_deadline 120 "dpkg --purge" dpkg --purge fretolux >"$work/purge.log" 2>&1 || fail "dpkg --purge failed" "dpkg" "$(cat "$work/purge.log")"
installed=0
for path in /usr/bin/fretolux /usr/share/fretolux /usr/share/doc/fretolux /usr/share/bash-completion/completions/fretolux; do
  [ ! -e "$path" ] || fail "$path is left after the purge"
done
echo PASS
