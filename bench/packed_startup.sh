#!/usr/bin/env bash
# Loading of the manager from the packed folder (its own Qt in lib/) beside the same build on
# the system's Qt, in one hyperfine run so both share the machine's noise:
#   bench/packed_startup.sh <unpacked folder> <release build> [runs]
# `brevimo --version` loads every library the manager links and ends: the part of the start
# the packing changes (the window's plugins come from the same Qt build either way).
set -euo pipefail
packed=$(cd "$1" && pwd)
system=$(cd "$2" && pwd)
runs=${3:-30}
hyperfine -N -w 3 -r "$runs" --style basic -n "packed folder" "$packed/brevimo --version" \
  -n "system Qt" "$system/brevimo --version"
