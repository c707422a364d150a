#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz and runs each for a
# short while (BREVIMO_FUZZ_SECONDS, 20 by default), two at a time.
set -euo pipefail
cd "$(dirname "$0")/.."
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DBREVIMO_FUZZ=ON -DBREVIMO_TESTS=OFF \
  -DBREVIMO_BENCH=OFF "$@"
cmake --build build-fuzz -j2 --target fuzzers
ctest --test-dir build-fuzz -L fuzz --output-on-failure -j2
