#!/usr/bin/env bash
# Start-up of the alarm window: time from starting BVOalarm to its window shown,
# and to its first player started (a stand-in "paplay" that only waits).
# Usage: bench/alarm_startup.sh [build dir] [runs]      (offscreen unless QT_QPA_PLATFORM is set)
set -euo pipefail
build=${1:-build}
runs=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/prog" "$work/bin"
cp "$build/Alarm/BVOalarm" "$work/prog/BVOalarm"
printf '#!/bin/sh\nexec /bin/sleep 30\n' > "$work/bin/paplay"
chmod +x "$work/bin/paplay"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

field() { sed -n "s/.*\"event\":\"$2\".*\"t_us\":\([0-9]*\).*/\1/p" "$1" | head -n1; }

shown=() player=()
for i in $(seq "$runs"); do
  report="$work/report$i.jsonl"
  t0=$(date +%s%6N)
  PATH="$work/bin" BVOALARM_TEST_REPORT="$report" BVOALARM_TEST_ACTIONS="player,click:0,click:0" \
    "$work/prog/BVOalarm" 10 "Bench" "" 7 0 1000 0 "A note" 2>/dev/null
  shown+=($(( $(field "$report" shown) - t0 )))
  player+=($(( $(field "$report" player-started) - t0 )))
done

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {m=a[int((NR+1)/2)]; printf "%.1f", m/1000}'; }
worst() { printf '%s\n' "$@" | sort -n | tail -n1 | awk '{printf "%.1f", $1/1000}'; }
echo "platform $QT_QPA_PLATFORM, $runs runs"
echo "window shown:          median $(median "${shown[@]}") ms, worst $(worst "${shown[@]}") ms"
echo "first player started:  median $(median "${player[@]}") ms, worst $(worst "${player[@]}") ms"
