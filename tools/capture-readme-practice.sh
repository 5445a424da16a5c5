#!/usr/bin/env bash
# Puts a screen of fretolux-practice, its neck quiz on the shipped library's
# standard tuning, into README.md between the practice-screen markers.
#
#   tools/capture-readme-practice.sh [--print] [PROGRAM [LIBRARY_DIR]]
#
# PROGRAM defaults to build/fretolux-practice. With --print the block goes to
# standard output and README.md is left alone.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tool=capture-readme-practice
begin_marker='<!-- practice screen: written by tools/capture-readme-practice.sh, do not edit by hand -->'
end_marker='<!-- end of practice screen -->'
source "$repo/tools/readme-screen.sh"

if [ "${1-}" = --print ]; then
  screen_open --print "${2:-$repo/build/fretolux-practice}" "${3:-$repo/build/library}"
else
  screen_open "${1:-$repo/build/fretolux-practice}" "${2:-$repo/build/library}"
fi
# The quiz waits for its answer, so the screen holds still; the progress
# file goes to the work folder, never the user's.
screen_run env XDG_STATE_HOME="$work/state" "$program" quiz --frets 0-12 --seed 7
settle 'Which note is at string'
tmux_ send-keys q
screen_write
