#!/usr/bin/env bash
# Runs one fuzz target for a bounded time:
#   run_fuzzer.sh FUZZER SEEDS WORK SECONDS MAX_LEN
# FUZZ_SECONDS in the environment overrides SECONDS. New inputs gather in
# WORK/corpus; a crash, leak or hang leaves its input in WORK/ and fails.
set -euo pipefail
fuzzer=$1 seeds=$2 work=$3 max_len=$5
seconds=${FUZZ_SECONDS:-$4}
mkdir -p "$work/corpus"
dictionary=()
[ -f "$seeds.dict" ] && dictionary=(-dict="$seeds.dict")
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
  -print_final_stats=1 -artifact_prefix="$work/" "${dictionary[@]}" "$work/corpus" "$seeds"
