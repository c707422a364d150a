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
awk -v s=0 -v e="$cpuNs" -v secs="$seconds" -v w="$woke" 'BEGIN {
    printf "measured: %d s, CPU: %.2f ms, wake-ups: %d\n", secs, (e - s) / 1e6, w
}'
