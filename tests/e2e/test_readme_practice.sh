#!/usr/bin/env bash
# The practice screen in README.md is what fretolux-practice shows today.
# Usage: test_readme_practice.sh <path-to-fretolux> <build-dir>
source "$(dirname "${BASH_SOURCE[0]}")/readme_lib.sh" capture-readme-practice.sh
check_screen_capture "$(realpath "$2")/fretolux-practice" "$(realpath "$2")/library" 'Neck quiz, name the note'
echo "PASS"
