#!/usr/bin/env bash
# Installs what is missing, builds, runs every test, checks the formatting, then a
# short run of each fuzzer (clang build in build-fuzz, CTest label "fuzz").
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
# What users get first (the install test checks it), then the test build: with
# ccache the second reuses most of the first.
tools/build.sh
tools/build-tests.sh
ctest --test-dir build --output-on-failure --timeout 300 -j2
tools/format.sh
tools/fuzz.sh
