#!/usr/bin/env bash
# Processor time of an alarm whose player cannot play (no sound device): a stand-in
# "paplay" that exits 1 at once, for an alarm of the given length. The figure
# includes every player started. Usage: bench/alarm_nosound_cpu.sh [build dir] [seconds]
set -euo pipefail
build=${1:-build}
length=${2:-60}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/prog" "$work/bin"
cp "$build/Alarm/BVOalarm" "$work/prog/BVOalarm"
printf '#!/bin/sh\necho x >> "%s/starts"\nexit 1\n' "$work" > "$work/bin/paplay"
chmod +x "$work/bin/paplay"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

TIMEFORMAT="wall %R s, user %U s, system %S s (BVOalarm and all its players)"
time PATH="$work/bin" BVOALARM_TEST_ACTIONS="stopped,click:0" \
  "$work/prog/BVOalarm" "$length" "Bench" "" 7 0 1000 0 "No sound device" 2>/dev/null
echo "players started: $(wc -l < "$work/starts")"
