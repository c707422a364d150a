#!/bin/sh
# How far from their due moment alarms ring under load: <busy> busy loops run
# beside bench_tick_gaps for <seconds>, once with the system's wake-up the
# manager uses and once with the portable coarse one. The loops are ended by
# their process ids.
# Usage: bench/tick_gaps.sh [build folder] [seconds] [busy loops] [alarms]
set -eu

build=$(cd "${1:-build}" && pwd)
seconds=${2:-600}
busy=${3:-4}
count=${4:-1000}

pids=
finish() {
    for p in $pids; do kill "$p" 2>/dev/null || true; done
    for p in $pids; do wait "$p" 2>/dev/null || true; done
}
trap finish EXIT INT TERM

i=0
while [ "$i" -lt "$busy" ]; do
    sh -c 'while :; do :; done' &
    pids="$pids $!"
    i=$((i + 1))
done

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bench_tick_gaps" "$seconds" "$count" &
precise=$!
"$build/bench_tick_gaps" "$seconds" "$count" coarse &
coarse=$!
pids="$pids $precise $coarse"
wait "$precise"
wait "$coarse"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
