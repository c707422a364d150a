#!/usr/bin/env bash
# Configures and builds the programs with their tests and benchmarks into build/.
# Extra arguments go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -G Ninja -DBREVIMO_RELEASE_DIR="$PWD/build-release" "${launcher[@]}" "$@"
cmake --build build
