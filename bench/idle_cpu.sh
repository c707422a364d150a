#!/bin/sh
# The manager's CPU use while it waits: <count> switched-on alarms, none due,
# in a temporary copy of the build folder, on the offscreen platform unless
# QT_QPA_PLATFORM names another.
# Usage: bench/idle_cpu.sh [build folder] [seconds] [count]
set -eu

build=$(cd "${1:-build}" && pwd)
seconds=${2:-60}
count=${3:-1000}
settle=5

folder=$(mktemp -d "${TMPDIR:-/tmp}/brevimo-idle.XXXXXX")
pid=
finish() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$folder"
}
trap finish EXIT INT TERM

cp "$build/brevimo" "$folder/"
if [ -d "$build/Alarm" ]; then cp -r "$build/Alarm" "$folder/"; fi
"$build/bench_make_alarms" "$folder" "$count"

# A runtime folder of its own, so a manager already running elsewhere does not
# make this one a second copy that ends at once.
mkdir -m 700 "$folder/runtime"
XDG_RUNTIME_DIR="$folder/runtime" QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$folder/brevimo" >"$folder/out.txt" 2>&1 &
pid=$!

# Time on a CPU in nanoseconds, summed over the process's threads (the
# scheduler's own count: /proc/<pid>/stat only counts whole 10 ms ticks).
ns() { cat /proc/"$pid"/task/*/schedstat | awk '{ s += $1 } END { printf "%.0f\n", s }'; }
# Times each thread ran (each a wake-up), one "thread count" line each: a
# thread gone by the second look takes its count with it, so the difference
# is taken thread by thread.
runs() { for t in /proc/"$pid"/task/*; do echo "${t##*/} $(cut -d' ' -f3 "$t/schedstat") $(cut -d' ' -f1 "$t/schedstat")"; done 2>/dev/null; }

sleep "$settle"
# The figures must be the manager's own, not those of a shell in between.
[ "$(cat "/proc/$pid/comm")" = brevimo ] || { echo "process $pid is not brevimo" >&2; exit 1; }
start=$(ns)
runs >"$folder/runs.before"
sleep "$seconds"
end=$(ns)
runs >"$folder/runs.after"
woke=$(awk 'NR == FNR { was[$1] = $2; next } { s += $2 - ($1 in was ? was[$1] : 0) } END { print s + 0 }' \
    "$folder/runs.before" "$folder/runs.after")
# The CPU thread by thread too: a thread ending in the window (a thread
# pool's, after 30 s idle) would take its earlier time out of a plain sum.
cpuNs=$(awk 'NR == FNR { was[$1] = $3; next } { s += $3 - ($1 in was ? was[$1] : 0) } END { printf "%.0f\n", s }' \
    "$folder/runs.before" "$folder/runs.after")
kill -0 "$pid" 2>/dev/null || { echo "brevimo ended early:" >&2; cat "$folder/out.txt" >&2; exit 1; }

awk -v s="$start" -v e="$((start + cpuNs))" -v secs="$seconds" -v n="$count" -v settle="$settle" -v w="$woke" 'BEGIN {
    cpu = (e - s) / 1e6
    printf "alarms: %d, measured: %d s after a %d s start, CPU: %.2f ms = %.4f %% of one core, wake-ups: %d (start-up: %.0f ms)\n",
           n, secs, settle, cpu, 100 * cpu / 1000 / secs, w, s / 1e6
}'
