#!/usr/bin/env bash
# The part of test_debian_package.sh that installs the package, run inside a
# mount and pid namespace of its own (unshare --mount --pid --fork). It
# makes a copy of the machine that only this namespace sees: an overlay
# over the root whose changes go to a tmpfs, with its own /proc, /tmp and
# /run, and the host's /dev for the terminal. Then, chrooted there, it
# installs the .deb, adds a throwaway user, uses the programs as that user
# and purges the package. Everything it changed goes with the namespace.
# Usage: debian_package_inside.sh <work-dir holding fretolux.deb>
#        (in the copy: debian_package_inside.sh --chrooted <dir>)
set -euo pipefail
fail() {
  echo "FAIL: $1"
  [ -z "${2-}" ] || printf '%s\n' "--- $2 ---" "${3-}"
  exit 1
}

if [ "${1-}" != --chrooted ]; then
  work=$1
  [ "$$" -eq 1 ] || fail "not the first process of a pid namespace of its own (run it under unshare --pid --fork)"
  copy=$work/copy
  mkdir -p "$copy"
  mount -t tmpfs fxpkg-changes "$copy"
  mkdir "$copy/upper" "$copy/overlay-work" "$copy/root"
  root=$copy/root
  mount -t overlay fxpkg-root -o "lowerdir=/,upperdir=$copy/upper,workdir=$copy/overlay-work" "$root"
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  mount -t tmpfs fxpkg-tmp "$root/tmp"
  mount -t tmpfs fxpkg-run "$root/run"
  mkdir "$root/tmp/fxpkg"
  cp "$work/fretolux.deb" "$(dirname "${BASH_SOURCE[0]}")/../support/deadline.sh" "${BASH_SOURCE[0]}" "$root/tmp/fxpkg/"
  # (lost with the namespace, whatever happens in there)
  exec chroot "$root" /bin/bash /tmp/fxpkg/debian_package_inside.sh --chrooted /tmp/fxpkg
fi

here=$2
source "$here/deadline.sh"
work=$(mktemp -d)
user=fxpkg
# A package of that name on the machine is the machine's: in the copy it goes first.
if dpkg-query -W -f '${Status}' fretolux 2>/dev/null | grep -q ' installed'; then
  fx_deadline 120 "dpkg --purge of the machine's fretolux, in the copy" dpkg --purge fretolux >/dev/null 2>&1 ||
    fail "could not purge the fretolux package the machine has, in the copy"
fi

# Installed, and used by a user who has never run it.
fx_deadline 120 "dpkg -i" dpkg -i "$here/fretolux.deb" >"$work/dpkg.log" 2>&1 || fail "dpkg -i failed" "dpkg" "$(cat "$work/dpkg.log")"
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

as_user fretolux-identify --help >"$work/identify.txt" 2>&1 || fail "fretolux-identify --help failed" "output" "$(cat "$work/identify.txt")"
as_user fretolux-chords C >"$work/chords.txt" 2>&1 || fail "fretolux-chords C failed" "output" "$(cat "$work/chords.txt")"
grep -q '^x32010 ' "$work/chords.txt" || fail "fretolux-chords C shows no x32010 first" "output" "$(cat "$work/chords.txt")"
[ -s /usr/share/man/man1/fretolux-chords.1.gz ] || fail "no man page fretolux-chords(1)"
as_user fretolux-practice metronome --wav /dev/null --seconds 2 >"$work/practice.txt" 2>&1 ||
  fail "fretolux-practice --wav failed" "output" "$(cat "$work/practice.txt")"

# Purged: nothing of it left.
fx_deadline 120 "dpkg --purge" dpkg --purge fretolux >"$work/purge.log" 2>&1 || fail "dpkg --purge failed" "dpkg" "$(cat "$work/purge.log")"
for path in /usr/bin/fretolux /usr/share/fretolux /usr/share/doc/fretolux /usr/share/bash-completion/completions/fretolux; do
  [ ! -e "$path" ] || fail "$path is left after the purge"
done
echo PASS
