#!/usr/bin/env bash
# Puts the first screen of Fretolux, as the program draws it with the shipped
# library, into README.md between the main-screen markers.
#
#   tools/capture-readme-screen.sh [--print] [PROGRAM [LIBRARY_DIR]]
#
# PROGRAM defaults to build/fretolux and LIBRARY_DIR to the library/ folder
# beside it, where the build puts the shipped library files. With --print the
# block goes to standard output and README.md is left alone.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tool=capture-readme-screen
begin_marker='<!-- main screen: written by tools/capture-readme-screen.sh, do not edit by hand -->'
end_marker='<!-- end of main screen -->'
source "$repo/tools/readme-screen.sh"

screen_open "$@"
screen_run "$program"
settle 'Help is On'
tmux_ send-keys q
screen_write
