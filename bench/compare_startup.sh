#!/usr/bin/env bash
# Start-up of two builds of the manager side by side, runs interleaved so both
# meet the same load:
#   bench/compare_startup.sh <before build> <after build> [runs] [platform]
# For each build: the median time to the first shown window (offscreen, or on
# the platform named: xcb uses the caller's DISPLAY and window manager) with
# no alarms, 10,000 and 100,000, its ratio to no alarms, the median time until
# the list is in and the launcher armed (a build that reads the list before it
# shows the window has it in by then), the event loop's largest gap from the
# first show until the rows are painted (100,000 alarms; from runs of their own,
# as the 1 ms timer that finds it costs CPU), and the peak memory; then the same for
# the CPU time the process used (user + system), which a busy shared machine
# disturbs less than the clock.
# Goals: 10,000 alarms within 1.5 x no alarms, 100,000 within 4 x.
set -euo pipefail
builds=("$(cd "$1" && pwd)" "$(cd "$2" && pwd)")
names=(before after)
runs=${3:-5}
platform=${4:-offscreen}
counts=(0 10000 100000)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A runtime folder of its own: a manager running elsewhere keeps no copy here from starting.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

settings='<?xml version="1.0"?>
<Settings><MySettings><Language>0</Language><HideHints>0</HideHints><SaveAlarms>-1</SaveAlarms><SaveLog>0</SaveLog><WarnMe>-1</WarnMe><SortOrder>0</SortOrder><RemoveOldAlarms>0</RemoveOldAlarms></MySettings></Settings>'

# n alarms due in 2030, as manager_startup.sh writes them.
alarms() {
  awk -v n="$1" 'BEGIN {
    print "<?xml version=\"1.0\"?>"; print "<Alarms>"
    for (i = 0; i < n; i++) {
      printf "<MyAlarm ID=\"%d\"><Title>Alarm %d &amp; &lt;more&gt;</Title><SoundString>Ape</SoundString>", i, i
      printf "<DateStart>%d-%d-30 %02d:%02d:00</DateStart><Active>%s</Active><Sound>1</Sound><Effect>0</Effect>", i % 28 + 1, i % 12 + 1, i % 24, i % 60, (i % 3 ? "-1" : "0")
      printf "<NextDateTime>%d-%d-30 %02d:%02d:00</NextDateTime><FrequencyComboBoxIndex>%d</FrequencyComboBoxIndex>", i % 28 + 1, i % 12 + 1, i % 24, i % 60, i % 6
      printf "<AlarmDuration>10</AlarmDuration><Comment>Note:</Comment><FadingDuration>1000</FadingDuration>"
      printf "<CustomFrequencyYears>0</CustomFrequencyYears><CustomFrequencyMonths>0</CustomFrequencyMonths><CustomFrequencyWeeks>0</CustomFrequencyWeeks><CustomFrequencyDays>0</CustomFrequencyDays><CustomFrequencyHours>0</CustomFrequencyHours><CustomFrequencyMinutes>0</CustomFrequencyMinutes><CustomFrequencySeconds>0</CustomFrequencySeconds>"
      printf "<DayNumber>%d</DayNumber></MyAlarm>\n", i % 28 + 1
    }
    print "</Alarms>" }'
}

for n in "${counts[@]}"; do
  alarms "$n" > "$work/alarms-$n.xml"
  for b in 0 1; do
    dir="$work/${names[$b]}-$n"
    mkdir -p "$dir"
    cp "${builds[$b]}/brevimo" "$dir/"
    printf '%s\n' "$settings" > "$dir/.Settings.xml"
    cp "$work/alarms-$n.xml" "$dir/.MyAlarms.xml"
  done
done

# Prints "<first shown ms> <max RSS KiB> <CPU ms> <list in ms> <largest gap ms>" for one run;
# the gap only with a second argument.
once() {
  local out shown listed gap
  out=$(cd "$1" && env BREVIMO_STARTUP_PROBE=0 QT_QPA_PLATFORM="$platform" ${2:+BREVIMO_STARTUP_GAPS=1} /usr/bin/time -f 'maxrss %M cpu %U %S' ./brevimo 2>&1)
  shown=$(sed -n 's/^first shown after \([0-9.]*\) ms$/\1/p' <<<"$out")
  listed=$(sed -n 's/^list in after \([0-9.]*\) ms$/\1/p' <<<"$out")
  gap=$(sed -n 's/^largest event loop gap from the first show on: \([0-9]*\) ms$/\1/p' <<<"$out")
  echo "$shown" \
    "$(sed -n 's/^maxrss \([0-9]*\) cpu \([0-9.]*\) \([0-9.]*\)$/\1 \2 \3/p' <<<"$out" | awk '{print $1, ($2 + $3) * 1000}')" \
    "${listed:-$shown}" "${gap:--}"
}

for n in "${counts[@]}"; do
  for _ in $(seq "$runs"); do
    for b in 0 1; do
      once "$work/${names[$b]}-$n" >> "$work/times-${names[$b]}-$n"
    done
  done
done

# The gaps, in runs of their own.
for _ in $(seq "$runs"); do
  for b in 0 1; do
    once "$work/${names[$b]}-100000" gaps >> "$work/gaps-${names[$b]}"
  done
done

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
printf '%-7s %8s %22s %22s %27s %11s %18s\n' build "no alarms" "10,000 alarms (ratio)" "100,000 alarms (ratio)" \
  "list in: none/10,000/100,000" "gap 100,000" "peak RSS 100,000"
for b in 0 1; do
  name=${names[$b]}
  empty=$(cut -d' ' -f1 "$work/times-$name-0" | median)
  ten=$(cut -d' ' -f1 "$work/times-$name-10000" | median)
  hundred=$(cut -d' ' -f1 "$work/times-$name-100000" | median)
  listed=()
  for n in "${counts[@]}"; do listed+=("$(cut -d' ' -f4 "$work/times-$name-$n" | median)"); done
  rss=$(cut -d' ' -f2 "$work/times-$name-100000" | sort -n | tail -1)
  gap=$(cut -d' ' -f5 "$work/gaps-$name" | median)
  printf '%-7s %6.1f ms %11.1f ms (%4.2f x) %11.1f ms (%4.2f x) %6.0f / %6.0f / %6.0f ms %8s ms %13.1f MiB\n' "$name" "$empty" \
    "$ten" "$(awk -v a="$ten" -v b="$empty" 'BEGIN {print a / b}')" \
    "$hundred" "$(awk -v a="$hundred" -v b="$empty" 'BEGIN {print a / b}')" "${listed[@]}" "$gap" \
    "$(awk -v k="$rss" 'BEGIN {print k / 1024}')"
done
printf '%-7s %8s %22s %22s   (CPU time, user + system)\n' build "no alarms" "10,000 alarms (ratio)" "100,000 alarms (ratio)"
for b in 0 1; do
  name=${names[$b]}
  empty=$(cut -d' ' -f3 "$work/times-$name-0" | median)
  ten=$(cut -d' ' -f3 "$work/times-$name-10000" | median)
  hundred=$(cut -d' ' -f3 "$work/times-$name-100000" | median)
  printf '%-7s %6.0f ms %11.0f ms (%4.2f x) %11.0f ms (%4.2f x)\n' "$name" "$empty" \
    "$ten" "$(awk -v a="$ten" -v b="$empty" 'BEGIN {print a / b}')" \
    "$hundred" "$(awk -v a="$hundred" -v b="$empty" 'BEGIN {print a / b}')"
done
echo "(median of $runs runs each, $platform, runs of the two builds interleaved)"
