#!/usr/bin/env bash
# Every value-parameterised test is named by its suite's name generator
# ("/0_MMM_Enter_Esc"), not by gtest's bare row number: a bare number says
# nothing of the row and moves when a row is added above it.
# Usage: test_parameter_names.sh TEST_PROGRAM...
set -euo pipefail
faults=""
for program in "$@"; do
  listing=$(timeout 60 "$program" --gtest_list_tests) || {
    echo "FAIL: $program --gtest_list_tests did not list its tests within 60 s"
    exit 1
  }
  suite=""
  while IFS= read -r line; do
    if [[ $line != " "* ]]; then
      suite=${line%%.*}
      continue
    fi
    [[ $line == *"GetParam() ="* ]] || continue
    test=${line#  }
    test=${test%% *}
    if [[ $test =~ /[0-9]+$ ]]; then faults+="  $(basename "$program"): $suite.$test"$'\n'; fi
  done <<<"$listing"
done
if [ -n "$faults" ]; then
  echo "FAIL: parameterised tests named by their row number only (give the suite a name generator):"
  printf '%s' "$faults"
  exit 1
fi
echo PASS
