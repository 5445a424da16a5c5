#!/usr/bin/env bash
# Gives `make run` a directory that holds a library: the shipped files are
# copied in where missing, and files already there (edits saved with x in an
# earlier run) are never overwritten.
set -euo pipefail
build_dir=$1
run_dir=$2
mkdir -p "$run_dir"
for name in scalefil arpegfil tuningfi; do
  if [ ! -e "$run_dir/$name" ] && [ -e "$build_dir/library/$name" ]; then
    cp "$build_dir/library/$name" "$run_dir/$name"
  fi
done
