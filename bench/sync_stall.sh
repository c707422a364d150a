#!/usr/bin/env bash
# The event loop's longest turns while the calendar sync meets the hostile server's big replies: the
# wall-clock turn, and the part of it the thread spent working (the rest is waiting for a core on a busy
# machine). Two builds of test_hostile side by side, alternating, RUNS times each; prints the worst and
# the median of each.
#   bench/sync_stall.sh BEFORE/test_hostile AFTER/test_hostile [runs]
set -euo pipefail
before=$1
after=$2
runs=${3:-5}
rows=("4 MB reply of no told length" "100,000 hrefs in a larger reply")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for ((i = 0; i < runs; i++)); do
  for which in before after; do
    bin=${!which}
    for row in "${rows[@]}"; do
      "$bin" "refusedWithNothingLost:$row" 2>&1 |
        sed -n 's/.*longest turn of the event loop: \([0-9]*\) ms.*most work in one turn: \([0-9]*\) ms.*/\1 \2/p' \
          >>"$tmp/$which-${row// /_}"
    done
  done
done

stat() { # column file -> "median / worst"
  sort -n -k"$1" "$2" | awk -v c="$1" '{v[NR]=$c} END {printf "%3d / %3d", v[int((NR+1)/2)], v[NR]}'
}
printf '%-34s %-24s %-24s\n' "reply ($runs runs)" "longest turn ms (med/max)" "work in one turn ms"
for row in "${rows[@]}"; do
  for which in before after; do
    f="$tmp/$which-${row// /_}"
    printf '%-34s %-24s %-24s\n' "$row, $which" "$(stat 1 "$f")" "$(stat 2 "$f")"
  done
done
