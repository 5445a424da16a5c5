#!/usr/bin/env bash
# Prints the path of clang's libFuzzer runtime and exits 0, or says on stderr
# what is missing and exits 1. Asked of the compiler itself, so it holds for
# whatever clang version the system has.
set -euo pipefail
compiler=${CLANG_CXX:-clang++}
if ! command -v "$compiler" >/dev/null 2>&1; then
  echo "no $compiler found (Debian package clang)" >&2
  exit 1
fi
arch=$(uname -m)
runtime=$("$compiler" -print-file-name="libclang_rt.fuzzer-$arch.a" 2>/dev/null || true)
# clang prints the bare name back when it has no such file.
if [ "${runtime#/}" = "$runtime" ] || [ ! -e "$runtime" ]; then
  # Newer clang keeps its runtimes in a per-target folder with plain names.
  runtime=$("$compiler" -print-runtime-dir 2>/dev/null || true)/libclang_rt.fuzzer.a
  if [ "${runtime#/}" = "$runtime" ] || [ ! -e "$runtime" ]; then
    echo "$compiler has no libFuzzer runtime (Debian package libclang-rt-$("$compiler" -dumpversion | cut -d. -f1)-dev)" >&2
    exit 1
  fi
fi
echo "$runtime"
