#!/usr/bin/env bash
# The picture of the screen with the options in README.md is what the program
# shows today: the capture script is run again into a temporary file and
# compared with the block between the README's markers.
# Usage: test_readme_options.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/readme_lib.sh" capture-readme-options.sh
check_screen_capture "$(realpath "$1")" "$(realpath "$2")/library" 'position 1 of'
echo "PASS"
