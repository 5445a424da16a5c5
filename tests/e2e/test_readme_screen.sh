#!/usr/bin/env bash
# The picture of the main screen in README.md is what the program shows today:
# the capture script is run again into a temporary file and compared with the
# block between the README's markers.
# Usage: test_readme_screen.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/readme_lib.sh" capture-readme-screen.sh
check_screen_capture "$(realpath "$1")" "$(realpath "$2")/library" 'Help is On'
echo "PASS"
