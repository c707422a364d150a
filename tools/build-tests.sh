#!/usr/bin/env bash
# Configures and builds the programs with their tests and benchmarks into build/.
# Extra arguments go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Paths relative to the checkout, so the two builds share their objects.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
fi
cmake -S . -B build -G Ninja -DBREVIMO_RELEASE_DIR="$PWD/build-release" "${launcher[@]}" "$@"
cmake --build build
