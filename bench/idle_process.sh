#!/bin/sh
# Any program's CPU and wake-ups while it waits, measured from outside as a
# black box: the scheduler's own count over all of the process's threads
# (/proc/<pid>/task/*/schedstat), <seconds> after a 5 s start. The program is
# ended by its process id.
# Usage: bench/idle_process.sh <seconds> <program> [arguments...]
set -eu
seconds=$1
shift
settle=5
out=$(mktemp)
"$@" >"$out" 2>&1 &
pid=$!
finish() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    rm -f "$out"
}
trap finish EXIT INT TERM

# "thread runs ns" for each thread; differences are taken thread by thread, so
# a thread ending in the window takes nothing earlier with it.
runs() { for t in /proc/"$pid"/task/*; do echo "${t##*/} $(cut -d' ' -f3 "$t/schedstat") $(cut -d' ' -f1 "$t/schedstat")"; done 2>/dev/null; }

sleep "$settle"
kill -0 "$pid" 2>/dev/null || { echo "$1 ended early:" >&2; cat "$out" >&2; exit 1; }
before=$(runs)
sleep "$seconds"
after=$(runs)
woke=$(printf '%s\n--\n%s\n' "$before" "$after" |
    awk '$1 == "--" { second = 1; next } !second { was[$1] = $2; next } { s += $2 - ($1 in was ? was[$1] : 0) } END { print s + 0 }')
cpuNs=$(printf '%s\n--\n%s\n' "$before" "$after" |
    awk '$1 == "--" { second = 1; next } !second { was[$1] = $3; next } { s += $3 - ($1 in was ? was[$1] : 0) } END { printf "%.0f\n", s }')
kill -0 "$pid" 2>/dev/null || { echo "$1 ended while measured" >&2; exit 1; }
startNs=$(printf '%s\n' "$before" | awk '{ s += $3 } END { printf "%.0f\n", s }')
awk -v e="$cpuNs" -v secs="$seconds" -v settle="$settle" -v w="$woke" -v start="$startNs" 'BEGIN {
    cpu = e / 1e6
    printf "measured: %d s after a %d s start, CPU: %.2f ms = %.4f %% of one core, wake-ups: %d (start-up: %.0f ms)\n",
           secs, settle, cpu, 100 * cpu / 1000 / secs, w, start / 1e6
}'
