#!/usr/bin/env bash
# Puts a screen of Fretolux with its options on, as the program draws it with
# the shipped library (F major, note names, position 1), into README.md
# between the options-screen markers.
#
#   tools/capture-readme-options.sh [--print] [PROGRAM [LIBRARY_DIR]]
#
# PROGRAM defaults to build/fretolux and LIBRARY_DIR to the library/ folder
# beside it, where the build puts the shipped library files. With --print the
# block goes to standard output and README.md is left alone.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tool=capture-readme-options
begin_marker='<!-- options screen: written by tools/capture-readme-options.sh, do not edit by hand -->'
end_marker='<!-- end of options screen -->'
options=(--spelling key --root --labels intervals --left-handed --positions nps --voice pluck)
source "$repo/tools/readme-screen.sh"

screen_open "$@"
# No configuration file but the options given here.
screen_run "$program" --no-config "${options[@]}"
settle 'Help is On'
# The key of F; d twice: intervals, then note names; r: the first position.
tmux_ send-keys k
settle 'Select key'
tmux_ send-keys Right Right Right Right Right Enter
settle 'The notes of F Major'
tmux_ send-keys d d
settle 'Bb'
tmux_ send-keys r
settle 'position 1 of'
tmux_ send-keys q
screen_write
