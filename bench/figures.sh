#!/usr/bin/env bash
# One run, one table: the manager's figures side by side with the floor (a bare
# Qt window with a tray icon, bench_bare_tray) and with the alarm tools a user
# might pick instead, where they are installed. Everything runs one after
# another on a private desktop: Xvfb, openbox, trayer and a session bus.
#   bench/figures.sh [build folder] [idle seconds] [punctuality seconds]
# Takes 7 to 8 minutes with the defaults (30 s idle, 40 s punctuality) and
# prints how long it took. The other tools are measured from outside only, as
# whole processes: CPU and wake-ups by the scheduler's own count, a thread
# that ends while measured included. A ring counts when the alarm window's
# process has started (bench_tick_gaps starts a stand-in the same way). Every
# process started here is ended by its process id.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
idle=${2:-30}
punctual=${3:-40}
tmp=$(mktemp -d)
pids=()
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do wait "${pids[i]}" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT

for tool in Xvfb openbox trayer dbus-daemon; do
  command -v "$tool" >/dev/null || { echo "figures.sh needs $tool" >&2; exit 1; }
done
exec 3> "$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$tmp/display")"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
trayer --edge top --align left --widthtype request --height 24 --SetDockType true --SetPartialStrut true \
  --transparent false --tint 0x808080 >/dev/null 2>&1 &
pids+=($!)
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")
pids+=("$(sed -n 2p <<<"$bus")")
# Every program gets a home and runtime folder of its own, empty.
export HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" XDG_CONFIG_HOME="$tmp/home/.config"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
sleep 2

echo "measuring (build: $build) on $DISPLAY ..." >&2
bench/manager_startup.sh "$build" 5 offscreen > "$tmp/startup_offscreen"
bench/manager_startup.sh "$build" 5 xcb > "$tmp/startup_x"
QT_QPA_PLATFORM=xcb bench/idle_cpu.sh "$build" "$idle" 0 > "$tmp/idle0" 2>&1 || true
QT_QPA_PLATFORM=xcb bench/idle_cpu.sh "$build" "$idle" 10000 > "$tmp/idle10000" 2>&1 || true
QT_QPA_PLATFORM=xcb bench/idle_process.sh "$idle" "$build/bench_bare_tray" > "$tmp/idle_floor"
# Once settled: Qt's pixmap cache flushes once, about 30 s after the first
# paint, in the manager and the bare window alike; nothing wakes after it.
IDLE_SETTLE=40 QT_QPA_PLATFORM=xcb bench/idle_cpu.sh "$build" "$idle" 10000 > "$tmp/idle10000_settled" 2>&1 || true
IDLE_SETTLE=40 QT_QPA_PLATFORM=xcb bench/idle_process.sh "$idle" "$build/bench_bare_tray" > "$tmp/idle_floor_settled"
# Peers, black boxes: started, left alone, measured, ended.
peer() {
  local name=$1
  shift
  if ! command -v "$1" >/dev/null; then
    echo "not installed" > "$tmp/idle_$name"
  elif ! bench/idle_process.sh "$idle" "$@" > "$tmp/idle_$name" 2>/dev/null; then
    echo "did not stay running" > "$tmp/idle_$name"
  fi
}
peer clocks gnome-clocks
peer applet alarm-clock-applet
"$build/bench_tick_gaps" "$punctual" 1000 > "$tmp/punctual_quiet" 2>/dev/null || true
bench/tick_gaps.sh "$build" "$punctual" 4 1000 > "$tmp/punctual_load" 2>/dev/null || true
"$build/bench_change_gaps" 10000 > "$tmp/change" 2>/dev/null || true
QT_QPA_PLATFORM=offscreen bench/alarm_startup.sh "$build" 20 > "$tmp/alarm_offscreen" 2>/dev/null || true
QT_QPA_PLATFORM=xcb bench/alarm_startup.sh "$build" 20 > "$tmp/alarm_x" 2>/dev/null || true
QT_QPA_PLATFORM=offscreen bench/alarm_nosound_cpu.sh "$build" 10 > "$tmp/alarm_cpu" 2>&1 || true

# The figures, from the scripts' own lines.
startup() { grep "^$2 " "$tmp/startup_$1" | sed -n 's/.*median *\([0-9.]*\) ms.*/\1/p'; }
listIn() { grep "^$2 " "$tmp/startup_$1" | sed -n 's/.*list in and armed \([0-9.]*\) ms.*/\1 ms/p'; }
peak() { grep "^$2 " "$tmp/startup_$1" | sed -n 's/.*max RSS \([0-9.]*\) MiB.*/\1 MiB/p'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.0f ms (%.1f×)", a, a / b; else print "?" }'; }
idleFigure() {
  local f=$tmp/$1
  if grep -q 'CPU:' "$f"; then
    sed -n 's/.*CPU: \(-\{0,1\}[0-9.]*\) ms.*wake-ups: \(-\{0,1\}[0-9]*\).*/\2 wake-ups, \1 ms/p' "$f" | head -1 | tr -d '\n'
    # Threads that ended while measured are in the count; the cell says so.
    sed -n 's/.*threads ended while measured: \([0-9]*\).*/ (\1 of them a thread ending)/p' "$f" | head -1
    echo
  else
    cat "$f"
  fi
}
alarmShown() { sed -n 's/^window shown: *median \([0-9.]*\) ms, worst \([0-9.]*\) ms/\1 ms (worst \2 ms)/p' "$tmp/$1"; }
punctuality() { sed -n "s/^$2 wake-up.*median \([0-9]*\) ms, worst \([0-9]*\) ms.*/\1 \/ \2 ms/p" "$1" | head -1; }

e0=$(startup offscreen "no alarms")
x0=$(startup x "no alarms")
rows=(
  "Idle ${idle} s, no alarms: wake-ups, CPU|$(idleFigure idle0)|$(idleFigure idle_floor)|$(idleFigure idle_clocks)|$(idleFigure idle_applet)|no timer at all"
  "Idle ${idle} s, 10,000 alarms none due: wake-ups, CPU|$(idleFigure idle10000)| | | |≤ 2 wake-ups, ≤ 1 ms"
  "… the same, measured from 40 s after the start|$(idleFigure idle10000_settled)|$(idleFigure idle_floor_settled)| | |≤ 2 wake-ups, ≤ 1 ms"
  "Ring distance from the due moment, quiet: median / worst|$(punctuality "$tmp/punctual_quiet" system)| | | |≤ 20 / ≤ 100 ms"
  "Ring distance, under tick_gaps load: median / worst|$(punctuality "$tmp/punctual_load" system)| | | |worst ≤ 150 ms"
  "Start-up to the window, no alarms, offscreen|$(ratio "$e0" "$e0")| | | |"
  "Start-up, 10,000 alarms, offscreen|$(ratio "$(startup offscreen "10,000 alarms")" "$e0")| | | |≤ 1.5×"
  "Start-up, 100,000 alarms, offscreen|$(ratio "$(startup offscreen "100,000 alarms")" "$e0")| | | |≤ 4×"
  "… the list in and the launcher armed: 10,000 / 100,000 alarms, offscreen|$(listIn offscreen "10,000 alarms") / $(listIn offscreen "100,000 alarms")| | | |"
  "Start-up to the window, no alarms, on X|$(ratio "$x0" "$x0")| | | |"
  "Start-up, 10,000 alarms, on X|$(ratio "$(startup x "10,000 alarms")" "$x0")| | | |≤ 1.5×"
  "Start-up, 100,000 alarms, on X|$(ratio "$(startup x "100,000 alarms")" "$x0")| | | |≤ 4×"
  "… the list in and the launcher armed: 10,000 / 100,000 alarms, on X|$(listIn x "10,000 alarms") / $(listIn x "100,000 alarms")| | | |"
  "Peak memory, 100,000 alarms (max RSS, offscreen)|$(peak offscreen "100,000 alarms")| | | |reported"
  "A change with 10,000 alarms: the event loop's largest gap over 50|$(sed -n 's/.*largest gap \([0-9]*\) ms.*/\1 ms/p' "$tmp/change")| | | |≤ 10 ms"
  "… the event loop's CPU for the costliest change (median)|$(sed -n 's/.*CPU per change: largest \([0-9.]*\) ms, median \([0-9.]*\) ms.*/\1 ms (\2 ms)/p' "$tmp/change")| | | |"
  "Alarm window start to window shown, offscreen (median of 20)|$(alarmShown alarm_offscreen)| | | |"
  "Alarm window start to window shown, on X (median of 20)|$(alarmShown alarm_x)| | | |"
  "Alarm window CPU for a 10 s alarm with no sound device|$(sed -n 's/^wall .*, user \([0-9.]*\) s, system \([0-9.]*\) s.*/user \1 s + system \2 s/p' "$tmp/alarm_cpu")| | | |"
)
echo "| Figure | Brevimo | Bare Qt window + tray | GNOME Clocks | Alarm Clock (applet) | Goal |"
echo "|---|---|---|---|---|---|"
for row in "${rows[@]}"; do echo "| ${row//|/ | } |"; done
echo
echo "Machine: $(nproc) cores, $(sed -n 's/^model name\t*: //p' /proc/cpuinfo | head -1); load average at the end $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Run time: $((SECONDS / 60)) min $((SECONDS % 60)) s"
