#!/bin/sh
# Any program's CPU and wake-ups while it waits, measured from outside as a
# black box: the scheduler's own count over all of the process's threads
# (/proc/<pid>/task/*/schedstat), <seconds> after a 5 s start (IDLE_SETTLE
# seconds when set: Qt programs wake once 30 s after their first paint, when
# Qt's pixmap cache trims itself). The program is ended by its process id.
# A thread that ends while measured takes its count with it: the counts are
# read every 0.2 s from outside (reading them does not wake the program), and
# such a thread counts up to its last reading plus one wake-up for its end;
# the CPU of that last run is not seen, and the line says how many ended.
# Usage: bench/idle_process.sh <seconds> <program> [arguments...]
set -eu
seconds=$1
shift
settle=${IDLE_SETTLE:-5}
out=$(mktemp)
samples=$(mktemp)
"$@" >"$out" 2>&1 &
pid=$!
finish() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    rm -f "$out" "$samples"
}
trap finish EXIT INT TERM

# "reading thread runs ns", one line per thread; one reader for all threads.
runs() { awk -v r="$1" '{ n = split(FILENAME, p, "/"); print r, p[n - 1], $3, $1 }' /proc/"$pid"/task/*/schedstat 2>/dev/null || true; }

sleep "$settle"
kill -0 "$pid" 2>/dev/null || { echo "$1 ended early:" >&2; cat "$out" >&2; exit 1; }
runs 0 >"$samples"
reading=1
end=$(($(date +%s%N) + seconds * 1000000000))
while [ "$(date +%s%N)" -lt "$end" ]; do
    sleep 0.2
    runs "$reading" >>"$samples"
    reading=$((reading + 1))
done
runs "$reading" >>"$samples"
kill -0 "$pid" 2>/dev/null || { echo "$1 ended while measured" >&2; exit 1; }
# Per thread: its first and last reading; a thread missing from the last one ended.
awk -v secs="$seconds" -v settle="$settle" -v last="$reading" '
    $1 == 0 { start += $4 }
    !($2 in first) { first[$2] = $1; runs0[$2] = $3; cpu0[$2] = $4 }
    { seen[$2] = $1; runs1[$2] = $3; cpu1[$2] = $4 }
    END {
        for (t in first) {
            # A thread born while measured counts from nothing.
            r0 = first[t] == 0 ? runs0[t] : 0
            c0 = first[t] == 0 ? cpu0[t] : 0
            woke += runs1[t] - r0
            ns += cpu1[t] - c0
            if (seen[t] != last) { ended++; woke++ }
        }
        cpu = ns / 1e6
        printf "measured: %d s after a %d s start, CPU: %.2f ms = %.4f %% of one core, wake-ups: %d (start-up: %.0f ms)", secs, settle, cpu, 100 * cpu / 1000 / secs, woke, start / 1e6
        if (ended) printf ", threads ended while measured: %d (their last run counted as one wake-up, its CPU not)", ended
        printf "\n"
    }' "$samples"
