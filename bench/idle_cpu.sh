#!/bin/sh
# The manager's CPU use while it waits: <count> switched-on alarms, none due,
# in a temporary copy of the build folder, on the offscreen platform unless
# QT_QPA_PLATFORM names another; measured as idle_process.sh measures any program.
# Usage: bench/idle_cpu.sh [build folder] [seconds] [count]
set -eu

build=$(cd "${1:-build}" && pwd)
seconds=${2:-60}
count=${3:-1000}

folder=$(mktemp -d "${TMPDIR:-/tmp}/brevimo-idle.XXXXXX")
trap 'rm -rf "$folder"' EXIT INT TERM

cp "$build/brevimo" "$folder/"
if [ -d "$build/Alarm" ]; then cp -r "$build/Alarm" "$folder/"; fi
"$build/bench_make_alarms" "$folder" "$count"

# A runtime folder of its own, so a manager already running elsewhere does not
# make this one a second copy that ends at once.
mkdir -m 700 "$folder/runtime"
printf 'alarms: %d, ' "$count"
XDG_RUNTIME_DIR="$folder/runtime" QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} \
    "$(dirname "$0")/idle_process.sh" "$seconds" "$folder/brevimo"
