#!/usr/bin/env bash
# Configures and builds what users get into build-release/ (a runnable portable
# folder, without the tests and the switches they drive the programs with).
# Extra arguments go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Paths relative to the checkout, so the two builds share their objects.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
fi
cmake -S . -B build-release -G Ninja -DBREVIMO_TESTS=OFF -DBREVIMO_BENCH=OFF "${launcher[@]}" "$@"
cmake --build build-release
