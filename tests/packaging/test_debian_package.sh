#!/usr/bin/env bash
# The .deb, end to end: built as the README's recipe builds it (a build of
# its own under /usr with dpkg-buildflags), checked with lintian (no error
# or warning the package's overrides do not explain), its control fields and
# files looked at, then installed, used by a new user (seed, -u on a real
# terminal, print, completion, identify) and purged on a copy of this
# machine that nobody else sees: a mount namespace of its own with an
# overlay over the root, where dpkg, the throwaway user and their files
# live and vanish with it. The machine itself is not touched: no package
# installed, no user added, no lock file left. Needs root, unshare and an
# overlay file system, dpkg and lintian: otherwise it is skipped (77).
# Usage: test_debian_package.sh <source-dir>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/deadline.sh"
source_dir=$(realpath "$1")
# (nproc counts the cores this process may run on, as taskset gives them)
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
skip() {
  echo "SKIP: $1"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "needs root to install the package"
for tool in dpkg dpkg-deb dpkg-buildflags lintian cpack unshare chroot useradd runuser tmux; do
  command -v "$tool" >/dev/null || skip "$tool is missing"
done
# The copy of the machine: can this one make it?
unshare --mount --propagation private sh -c 'd=$(mktemp -d) && mkdir "$d/u" "$d/w" "$d/m" &&
  mount -t tmpfs fxpkg "$d/u" && mkdir "$d/u/up" "$d/u/wk" &&
  mount -t overlay fxpkg -o "lowerdir=/,upperdir=$d/u/up,workdir=$d/u/wk" "$d/m"; s=$?; umount -R "$d/m" "$d/u" 2>/dev/null; rm -r "$d"; exit $s' \
  >/dev/null 2>&1 || skip "no mount namespace with an overlay over / here (unshare, overlayfs)"

# What the machine is before, to hold it to that after.
machine_state() { dpkg-query -W -f '${Status} ${Version}\n' fretolux 2>/dev/null || true; sha256sum /etc/passwd /etc/group; }
state_before=$(machine_state)
work=$(mktemp -d)
# (the namespace's mounts were never seen out here, so this removes only
# the test's own files)
trap 'rm -rf --one-file-system "$work"' EXIT
fail() {
  echo "FAIL: $1"
  [ -z "${2-}" ] || printf '%s\n' "--- $2 ---" "${3-}"
  exit 1
}

# `make package`'s recipe, from two copies of the source in two folders at
# once: the two .debs are the same, bit for bit.
epoch=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null) || skip "the source is not a git checkout (the time stamps come from its last commit)"
for copy in one two; do
  mkdir -p "$work/$copy/source"
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' file; do
    [ ! -f "$file" ] || printf '%s\0' "$file"
  done | xargs -0 cp --parents -t "$work/$copy/source")
done
# The builds run niced: the tests beside them wait on screens and clocks
# and get the processor first; the builds take what is left.
build_in() { # COPY BUILD-DIR
  (cd "$work/$1/source" && SOURCE_DATE_EPOCH=$epoch JOBS=$(((jobs + 1) / 2)) \
    fx_deadline 900 "tools/package.sh in $1" nice -n 10 bash tools/package.sh "$2") >"$work/$1/build.log" 2>&1
}
build_in one "$work/one/source/build-deb" &
first=$!
build_in two "$work/two/build-deb" || fail "building the package failed" "build log" "$(tail -40 "$work/two/build.log")"
wait $first || fail "building the package failed" "build log" "$(tail -40 "$work/one/build.log")"
deb=$(ls "$work"/one/source/build-deb/fretolux_*.deb)
sums=$(sha256sum "$deb" "$work"/two/build-deb/fretolux_*.deb)
[ "$(cut -d' ' -f1 <<<"$sums" | sort -u | wc -l)" -eq 1 ] || fail "the same source in two folders gave two different .debs" "sha256sum" "$sums"
echo "the .deb, the same from two folders: $(head -n 1 <<<"$sums")"
[ "$(tar -tvzf <(ar p "$deb" data.tar.gz) ./usr/bin/fretolux | awk '{print $4 " " $5}')" = "$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M')" ] ||
  fail "the files in the .deb are not dated by the last commit" "data.tar.gz" "$(tar -tvzf <(ar p "$deb" data.tar.gz) | head -3)"

# lintian, pedantic and with information tags: each thing it says is
# explained in the package's overrides.
fx_deadline 300 "lintian" lintian -I --pedantic "$deb" >"$work/lintian.txt" 2>&1 || true
reported=$(grep -E '^[EWIPX]: ' "$work/lintian.txt" || true)
[ -z "$reported" ] || fail "lintian -I --pedantic reports what the overrides do not explain" "lintian" "$(cat "$work/lintian.txt")"

# The README says what the package depends on and recommends: each name
# the control fields hold, and no other library.
statement=$(awk '/^The package depends on/,/^$/' "$source_dir/README.md" | tr '\n' ' ')
names=$( (dpkg-deb -f "$deb" Depends; echo ,; dpkg-deb -f "$deb" Recommends) | tr ',|' '\n\n' | sed -E 's/\(.*\)//; s/^ +//; s/ +$//' | grep . | sort -u)
while read -r name; do
  case $name in libasound2t64) continue ;; esac
  grep -qw -- "$name" <<<"$statement" || fail "the README's package paragraph does not name $name" "README" "$statement"
done <<<"$names"
for word in $(grep -oE '\blib[a-z0-9.+-]*[0-9]' <<<"$statement" | sort -u); do
  grep -qx -- "$word" <<<"$names" || fail "the README says the package needs $word, which its control fields do not name" "names" "$names"
done

# The control fields and the files.
field() { fx_deadline 30 "dpkg-deb -f $1" dpkg-deb -f "$deb" "$1"; }
[[ $(field Recommends) == *libasound2* ]] || fail "ALSA is not recommended: $(field Recommends)"
[[ $(field Depends) != *libasound* ]] || fail "ALSA is a dependency: $(field Depends)"
fx_deadline 60 "dpkg-deb -x" dpkg-deb -x "$deb" "$work/tree"
for file in usr/share/doc/fretolux/changelog.Debian.gz usr/share/doc/fretolux/README.md \
  usr/share/bash-completion/completions/fretolux usr/share/bash-completion/completions/fretolux-print \
  usr/share/zsh/vendor-completions/_fretolux usr/share/fish/vendor_completions.d/fretolux-print.fish \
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

# Installed, used and purged on the copy of the machine (the pid namespace
# ends every process the test started there, its tmux server too).
cp "$deb" "$work/fretolux.deb"
fx_deadline 400 "the package installed and used in a namespace of its own" \
  unshare --mount --pid --fork --propagation private \
  bash "$(dirname "${BASH_SOURCE[0]}")/debian_package_inside.sh" "$work" >"$work/inside.log" 2>&1 ||
  fail "installing and using the package" "inside the namespace" "$(cat "$work/inside.log")"
grep -q '^PASS$' "$work/inside.log" || fail "the namespace part ended without PASS" "output" "$(cat "$work/inside.log")"
# And the machine as it was: the same packages and users.
[ "$(machine_state)" = "$state_before" ] || fail "the machine changed" "before" "$state_before"$'\n'"--- after ---"$'\n'"$(machine_state)"
echo PASS
