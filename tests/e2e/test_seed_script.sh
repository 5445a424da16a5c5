#!/usr/bin/env bash
# fretolux-seed on real folders: it finds the shipped library for any install
# layout (a games bin folder, a moved or staged tree), never writes through a
# link planted in the target folder nor replaces a link in a library file's
# place, takes grouped short options and answers --version.
# Usage: test_seed_script.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
fx_init "$@"
source_dir=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../..")
shipped=$FX_BUILD/library

# layout PREFIX BINDIR DATADIR: a tree with the seed script made for that
# layout (as cmake writes it) and the shipped files where DATADIR says.
layout() {
  local prefix=$1 bindir=$2 datadir=$3
  mkdir -p "$prefix/$bindir" "$prefix/$datadir/fretolux"
  fx_bounded "the seed script to be written" cmake -DOUTPUT="$prefix/$bindir/fretolux-seed" \
    -DBINDIR="$prefix/$bindir" -DDATADIR="$prefix/$datadir" \
    -DVERSION=9.8 -P "$source_dir/cmake/SeedScript.cmake"
  cp "$shipped/scalefil" "$shipped/arpegfil" "$shipped/tuningfi" "$prefix/$datadir/fretolux/"
}

expect_seeded() {  # DIRECTORY WHAT
  for name in scalefil arpegfil tuningfi; do
    cmp -s "$shipped/$name" "$1/$name" || fx_fail "$2: $1/$name is not the shipped file"
  done
  leftovers=$(find "$1" -maxdepth 1 -name '.*.??????' | wc -l)
  fx_expect_eq "$leftovers" 0 "$2: temporary files left"
}

# --- Layouts: a games bin folder and a data folder of its own; then the
# same tree moved, found beside the script; then the script alone, moved
# away from its tree, found where the build installs the library.
games=$FX_WORK/games-prefix
layout "$games" games share/games
fx_bounded "fretolux-seed" sh "$games/games/fretolux-seed" "$FX_WORK/a" >/dev/null || fx_fail "seed from a games layout"
expect_seeded "$FX_WORK/a" "games layout"
mv "$games" "$FX_WORK/moved"
fx_bounded "fretolux-seed" sh "$FX_WORK/moved/games/fretolux-seed" "$FX_WORK/b" >/dev/null || fx_fail "seed from a moved tree"
expect_seeded "$FX_WORK/b" "moved tree"
layout "$FX_WORK/fixed" bin share
mkdir -p "$FX_WORK/elsewhere"
mv "$FX_WORK/fixed/bin/fretolux-seed" "$FX_WORK/elsewhere/"
fx_bounded "fretolux-seed" sh "$FX_WORK/elsewhere/fretolux-seed" "$FX_WORK/c" >/dev/null || fx_fail "seed found by its installed place"
expect_seeded "$FX_WORK/c" "installed place"
seed=$FX_WORK/moved/games/fretolux-seed

# --- --version and grouped short options.
fx_expect_eq "$(fx_bounded "fretolux-seed --version" sh "$seed" --version)" "fretolux-seed 9.8" "--version"
mkdir -p "$FX_WORK/grouped"
echo edited >"$FX_WORK/grouped/tuningfi"
(cd "$FX_WORK/grouped" && fx_bounded "fretolux-seed -f" sh "$seed" -f) >/dev/null
expect_seeded "$FX_WORK/grouped" "-f"
fx_bounded "fretolux-seed -uf" env HOME="$FX_HOME" XDG_DATA_HOME= sh "$seed" -uf >/dev/null || fx_fail "-uf"
expect_seeded "$FX_HOME/.local/share/fretolux" "-uf"
fx_bounded "fretolux-seed -fu" env HOME="$FX_HOME" XDG_DATA_HOME= sh "$seed" -fu >/dev/null || fx_fail "-fu"
status=0
err=$(fx_bounded "fretolux-seed -fx" sh "$seed" -fx 2>&1 >/dev/null) || status=$?
fx_expect_eq "$status/$err" "2/fretolux-seed: unknown option -x (see fretolux-seed --help)" "-fx"

# --- Output that never arrives: one line on stderr, status 1.
for arguments in --help --version "$FX_WORK/full"; do
  status=0
  err=$(fx_bounded "fretolux-seed $arguments" sh "$seed" $arguments 2>&1 >/dev/full) || status=$?
  fx_expect_eq "$status/$err" "1/fretolux-seed: standard output: cannot write" "seed $arguments >/dev/full"
done

# --- Links planted in the target folder.
victim=$FX_WORK/victim
echo "not a library" >"$victim"
planted=$FX_WORK/planted
mkdir -p "$planted"
# The fixed temporary name of old, and a spread of guesses at mktemp's.
ln -s "$victim" "$planted/scalefil.seeding"
for guess in AAAAAA aaaaaa 000000; do ln -s "$victim" "$planted/.scalefil.$guess"; done
fx_bounded "fretolux-seed" sh "$seed" "$planted" >/dev/null || fx_fail "seed beside planted links"
fx_expect_eq "$(cat "$victim")" "not a library" "the file a planted link points at"
[ ! -L "$planted/scalefil" ] || fx_fail "scalefil is a link"
cmp -s "$shipped/scalefil" "$planted/scalefil" || fx_fail "scalefil beside planted links"

for force in "" -f; do
  linked=$FX_WORK/linked$force
  mkdir -p "$linked"
  ln -s "$victim" "$linked/scalefil"
  ln -s "$FX_WORK/nothing-here" "$linked/arpegfil"
  status=0
  err=$(fx_bounded "fretolux-seed $force" sh "$seed" $force "$linked" 2>&1 >/dev/null) || status=$?
  fx_expect_eq "$status" 1 "a link in a library file's place ($force)"
  case $force in
    -f) said="fretolux-seed: $linked/scalefil: a symbolic link, left as it is; remove it to seed a copy there" ;;
    *) said="fretolux-seed: $linked/arpegfil: a symbolic link, left as it is; remove it to seed a copy there" ;;
  esac
  fx_expect_eq "$err" "$said" "what seed $force said of the link"
  fx_expect_eq "$(cat "$victim")" "not a library" "the file the link points at ($force)"
  [ -L "$linked/scalefil" ] && [ -L "$linked/arpegfil" ] || fx_fail "a link was replaced ($force)"
  [ ! -e "$FX_WORK/nothing-here" ] || fx_fail "seed wrote through a link to nothing ($force)"
done

# --- A folder in a library file's place, there before or put there while
# the copy is made (a dd that plants it once the copy is written, as another
# user racing the seed would): never moved into, and a failure said as one.
# A link put there meanwhile is replaced by the copy, never followed.
mine=$FX_WORK/mine
mkdir -p "$mine"
echo "mine" >"$mine/keep"
racing=$FX_WORK/racing-bin
mkdir -p "$racing"
real_dd=$(command -v dd)
cat >"$racing/dd" <<DD
#!/bin/sh
"$real_dd" "\$@" || exit
case "\$*" in
  *of=*/.scalefil.*) [ -e "\$PLANT_AT" ] || \$PLANT "\$PLANT_AT" ;;
esac
DD
chmod +x "$racing/dd"
for plant in before "mkdir" "ln -s $mine"; do
  folder=$FX_WORK/raced-${plant%% *}
  mkdir -p "$folder"
  [ "$plant" = before ] && mkdir "$folder/scalefil"
  status=0
  out=$(PATH="$racing:$PATH" PLANT="${plant/before/true}" PLANT_AT="$folder/scalefil" \
    fx_bounded "fretolux-seed -f" sh "$seed" -f "$folder" 2>&1) || status=$?
  case $plant in
    ln*)
      fx_expect_eq "$status" 0 "a link planted during the copy: $out"
      [ ! -L "$folder/scalefil" ] || fx_fail "the planted link was left in place"
      cmp -s "$shipped/scalefil" "$folder/scalefil" || fx_fail "scalefil is not the copy after a planted link" ;;
    *)
      fx_expect_eq "$status" 1 "a folder in scalefil's place ($plant): $out"
      [ -d "$folder/scalefil" ] || fx_fail "the folder was replaced ($plant)"
      fx_expect_eq "$(ls -A "$folder/scalefil")" "" "what was moved into the folder ($plant)"
      case $out in *"copied   $folder/scalefil"*) fx_fail "said copied into a folder ($plant)" ;; esac ;;
  esac
  fx_expect_eq "$(ls -A "$mine")" "keep" "the seeding user's own folder"
  leftovers=$(find "$folder" -maxdepth 1 -name '.*.??????' | wc -l)
  fx_expect_eq "$leftovers" 0 "temporary files left ($plant)"
done
fx_expect_eq "$(PLANT=true PLANT_AT=x sh "$seed" -f "$FX_WORK/raced-before" 2>&1 >/dev/null)" \
  "fretolux-seed: $FX_WORK/raced-before/scalefil: a folder, left as it is; remove it to seed a copy there" \
  "what seed said of the folder"

# --- A target folder that refuses: PROG: WHAT: REASON, status 1.
if [ "$(id -u)" -ne 0 ]; then
  mkdir -p "$FX_WORK/locked"
  chmod 0555 "$FX_WORK/locked"
  status=0
  err=$(fx_bounded "fretolux-seed" sh "$seed" "$FX_WORK/locked" 2>&1 >/dev/null) || status=$?
  fx_expect_eq "$status/$err" "1/fretolux-seed: $FX_WORK/locked/scalefil: Permission denied" "a read-only folder"
fi
# A target folder that cannot be made (below a file, which binds root too).
: >"$FX_WORK/a-file"
status=0
err=$(sh "$seed" "$FX_WORK/a-file/library" 2>&1 >/dev/null) || status=$?
fx_expect_eq "$status/$err" "1/fretolux-seed: $FX_WORK/a-file/library: Not a directory" "a folder that cannot be made"
# An append-only folder (root: chattr +a) takes the copy but not its rename:
# one line says so and names the copy it could not remove either.
mkdir -p "$FX_WORK/append-only"
if chattr +a "$FX_WORK/append-only" 2>/dev/null; then
  status=0
  err=$(sh "$seed" "$FX_WORK/append-only" 2>&1 >/dev/null) || status=$?
  chattr -a "$FX_WORK/append-only"
  left=$(cd "$FX_WORK/append-only" && echo .scalefil.??????)
  fx_expect_eq "$status/$err" \
    "1/fretolux-seed: $FX_WORK/append-only/scalefil: Operation not permitted (its copy $left is left there)" \
    "an append-only folder"
fi
fx_pass
