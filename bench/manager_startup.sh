#!/usr/bin/env bash
# Start-up of the manager to its first shown window, and its memory:
#   bench/manager_startup.sh [build-folder] [runs] [platform]
# Each case runs a copy of the manager in a fresh folder (its files live beside
# it) on the offscreen platform, or on the one named (xcb: the caller's DISPLAY,
# with its window manager). BREVIMO_STARTUP_PROBE makes it print the time
# from process start to the first shown window and to the list being in with
# the launcher armed, and end without the shutdown steps; the idle case lets
# it sit 3 s after both first.
# Goals: 10,000 alarms shown < 1 s; empty start < 150 ms; idle memory < 40 MiB.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
platform=${3:-offscreen}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A runtime folder of its own: a manager running elsewhere keeps no copy here from starting.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

settings='<?xml version="1.0"?>
<Settings><MySettings><Language>0</Language><HideHints>0</HideHints><SaveAlarms>-1</SaveAlarms><SaveLog>0</SaveLog><WarnMe>-1</WarnMe><SortOrder>0</SortOrder><RemoveOldAlarms>0</RemoveOldAlarms></MySettings></Settings>'

# A folder holding the manager, its settings, and n alarms due in 2030.
folder() {
  local dir="$work/$1" n=$2
  mkdir -p "$dir"
  cp "$build/brevimo" "$dir/"
  printf '%s\n' "$settings" > "$dir/.Settings.xml"
  awk -v n="$n" 'BEGIN {
    print "<?xml version=\"1.0\"?>"; print "<Alarms>"
    for (i = 0; i < n; i++) {
      printf "<MyAlarm ID=\"%d\"><Title>Alarm %d &amp; &lt;more&gt;</Title><SoundString>Ape</SoundString>", i, i
      printf "<DateStart>%d-%d-30 %02d:%02d:00</DateStart><Active>%s</Active><Sound>1</Sound><Effect>0</Effect>", i % 28 + 1, i % 12 + 1, i % 24, i % 60, (i % 3 ? "-1" : "0")
      printf "<NextDateTime>%d-%d-30 %02d:%02d:00</NextDateTime><FrequencyComboBoxIndex>%d</FrequencyComboBoxIndex>", i % 28 + 1, i % 12 + 1, i % 24, i % 60, i % 6
      printf "<AlarmDuration>10</AlarmDuration><Comment>Note:</Comment><FadingDuration>1000</FadingDuration>"
      printf "<CustomFrequencyYears>0</CustomFrequencyYears><CustomFrequencyMonths>0</CustomFrequencyMonths><CustomFrequencyWeeks>0</CustomFrequencyWeeks><CustomFrequencyDays>0</CustomFrequencyDays><CustomFrequencyHours>0</CustomFrequencyHours><CustomFrequencyMinutes>0</CustomFrequencyMinutes><CustomFrequencySeconds>0</CustomFrequencySeconds>"
      printf "<DayNumber>%d</DayNumber></MyAlarm>\n", i % 28 + 1
    }
    print "</Alarms>" }' > "$dir/.MyAlarms.xml"
}

# Prints "<first shown ms> <max RSS KiB> <RSS KiB at the end> <list in ms>" for one run.
once() {
  local dir="$work/$1" quitAfter=$2 out shown listed
  out=$(cd "$dir" && BREVIMO_STARTUP_PROBE=$quitAfter QT_QPA_PLATFORM=$platform \
        /usr/bin/time -f 'maxrss %M' ./brevimo 2>&1)
  [ -n "${VERBOSE:-}" ] && echo "$out" >&2
  shown=$(sed -n 's/^first shown after \([0-9.]*\) ms$/\1/p' <<<"$out")
  listed=$(sed -n 's/^list in after \([0-9.]*\) ms$/\1/p' <<<"$out")
  echo "$shown $(sed -n 's/^maxrss //p' <<<"$out")" \
       "$(sed -n 's/^memory before quitting:.*VmRSS: \([0-9]*\) kB.*$/\1/p' <<<"$out") ${listed:-$shown}"
}

# report <label> <folder> <ms to stay after the first show> <runs>
report() {
  local label=$1 name=$2 quitAfter=$3 n=$4 ms=() rss=() listed=() last=0 l
  for _ in $(seq "$n"); do
    read -r t m last l < <(once "$name" "$quitAfter")
    ms+=("$t"); rss+=("$m"); listed+=("$l")
  done
  # The list's time last and without the word median: figures.sh reads the first.
  printf '%-26s first shown: median %6.1f ms (min %.1f, max %.1f)  max RSS %.1f MiB, RSS at the end %.1f MiB, list in and armed %.1f ms\n' \
    "$label" \
    "$(printf '%s\n' "${ms[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')" \
    "$(printf '%s\n' "${ms[@]}" | sort -n | head -1)" "$(printf '%s\n' "${ms[@]}" | sort -n | tail -1)" \
    "$(printf '%s\n' "${rss[@]}" | sort -n | tail -1 | awk '{print $1 / 1024}')" "$(awk -v k="$last" 'BEGIN {print k / 1024}')" \
    "$(printf '%s\n' "${listed[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')"
}

folder empty 0
folder alarms-10000 10000
folder alarms-100000 100000
report "no alarms" empty 0 "$runs"
report "10,000 alarms" alarms-10000 0 "$runs"
report "100,000 alarms" alarms-100000 0 "$runs"
report "no alarms, idle 3 s" empty 3000 1
report "10,000 alarms, idle 3 s" alarms-10000 3000 1
