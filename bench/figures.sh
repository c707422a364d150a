#!/usr/bin/env bash
# Runs every measured script of bench/ and prints the README's figures table.
#   bench/figures.sh [build folder] [idle seconds]
# Takes about 3 minutes with the default 30 s of idle measurement. The manager
# and offscreen figures need nothing but the build; the "on X" alarm window
# figure starts a private Xvfb (skipped when Xvfb is missing).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
idle=${2:-30}
tmp=$(mktemp -d)
xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT

echo "measuring (build: $build) ..." >&2
bench/manager_startup.sh "$build" 5 > "$tmp/startup"
bench/idle_cpu.sh "$build" "$idle" 0 > "$tmp/idle0"
bench/idle_cpu.sh "$build" "$idle" 1 > "$tmp/idle1"
bench/idle_cpu.sh "$build" "$idle" 1000 > "$tmp/idle1000"
bench/idle_cpu.sh "$build" "$idle" 10000 > "$tmp/idle10000"
QT_QPA_PLATFORM=offscreen bench/alarm_startup.sh "$build" 20 > "$tmp/alarm_offscreen"
QT_QPA_PLATFORM=offscreen bench/alarm_nosound_cpu.sh "$build" 10 > "$tmp/alarm_cpu" 2>&1

on_x="not measured (no Xvfb)"
if command -v Xvfb >/dev/null; then
  exec 3> "$tmp/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null &
  xvfb=$!
  exec 3>&-
  for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
  if [ -s "$tmp/display" ]; then
    DISPLAY=":$(cat "$tmp/display")" QT_QPA_PLATFORM=xcb bench/alarm_startup.sh "$build" 20 > "$tmp/alarm_x"
    on_x="$(sed -n 's/^window shown: *median \([0-9.]*\) ms, worst \([0-9.]*\) ms/\1 ms (worst \2 ms)/p' "$tmp/alarm_x")"
  fi
fi

# startup_field <row label> <sed expression on that row>
row() { grep "^$1 " "$tmp/startup" | sed -n "$2"; }
median='s/.*median *\([0-9.]*\) ms (min \([0-9.]*\), max \([0-9.]*\)).*/\1 ms (\2 to \3)/p'
rss_end='s/.*RSS at the end \([0-9.]*\) MiB.*/\1 MiB/p'
cpu() { sed -n 's/.*CPU: \([0-9.]*\) ms = .*/\1 ms/p' "$1"; }

cat <<TABLE
| Figure | Measured | Goal |
|---|---|---|
| Manager start-up to its window, no alarms (median of 5) | $(row "no alarms" "$median") | < 150 ms |
| Manager start-up to its window, 10,000 alarms (median of 5) | $(row "10,000 alarms" "$median") | < 1 s, within 1.5 × no alarms |
| Manager memory after 3 s idle, no alarms (RSS) | $(row "no alarms, idle 3 s" "$rss_end") | < 40 MiB |
| Manager memory after 3 s idle, 10,000 alarms (RSS) | $(row "10,000 alarms, idle 3 s" "$rss_end") | within 6 MiB of no alarms |
| Manager CPU while waiting ${idle} s, no alarms (the clock is off) | $(cpu "$tmp/idle0") | |
| Manager CPU while waiting ${idle} s, 1 alarm, not due (the 300 ms clock runs) | $(cpu "$tmp/idle1") | |
| Manager CPU while waiting ${idle} s, 1,000 alarms, none due | $(cpu "$tmp/idle1000") | |
| Manager CPU while waiting ${idle} s, 10,000 alarms, none due | $(cpu "$tmp/idle10000") | within 3 ms per 30 s of 1 alarm |
| Alarm window start to window shown, offscreen (median of 20) | $(sed -n 's/^window shown: *median \([0-9.]*\) ms, worst \([0-9.]*\) ms/\1 ms (worst \2 ms)/p' "$tmp/alarm_offscreen") | |
| Alarm window start to window shown, on X (Xvfb, median of 20) | $on_x | |
| Alarm window start to first player started, offscreen | $(sed -n 's/^first player started: *median \([0-9.]*\) ms.*/\1 ms/p' "$tmp/alarm_offscreen") | |
| Alarm window CPU for a 10 s alarm with no sound device | $(sed -n 's/^wall .*, user \([0-9.]*\) s, system \([0-9.]*\) s.*/user \1 s + system \2 s/p' "$tmp/alarm_cpu") | |
TABLE
echo
echo "Machine: $(nproc) cores, $(sed -n 's/^model name\t*: //p' /proc/cpuinfo | head -1); load average $(cut -d' ' -f1-3 /proc/loadavg)"
