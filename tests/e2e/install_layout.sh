#!/usr/bin/env bash
# cmake --install into a temp prefix lays out the portable folder, the menu
# entry and the icons, without the test switches, and the installed manager
# starts from there. A build with the test switches refuses to install.
set -euo pipefail
build=$1
test_build=$2
prefix=$(mktemp -d)
pid=""
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; rm -rf "$prefix"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "SKIPPED: no build without the tests in $build (tools/build.sh makes it)"
  exit 77
fi

if out=$(cmake --install "$test_build" --prefix "$prefix/refused" 2>&1); then
  fail "a build with the test switches installed: $out"
fi
grep -q "not for installing" <<<"$out" || fail "refusal does not say why: $out"

# A blank and a per cent sign, which the menu entry has to escape.
cmake --install "$build" --prefix "$prefix/Brevimo 100% folder" >/dev/null
dir="$prefix/Brevimo 100% folder"
for f in brevimo Alarm/BVOalarm; do
  [ -x "$dir/$f" ] || fail "$f missing or not executable"
done
[ -s "$dir/share/icons/hicolor/128x128/apps/brevimo.png" ] || fail "128x128 icon missing"
[ -s "$dir/share/icons/hicolor/scalable/apps/brevimo.svg" ] || fail "scalable icon missing"
desktop="$dir/share/applications/brevimo.desktop"
[ -s "$desktop" ] || fail "menu entry missing"
grep -qxF "Exec=\"${dir//%/%%}/brevimo\"" "$desktop" || fail "menu entry does not start the installed manager: $(grep Exec "$desktop")"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -s "$icon" ] || fail "menu entry's icon $icon missing"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop"; fi

# Nothing but the programs, the icons and the menu entry is installed.
extra=$(cd "$dir" && find . -type f | sort | grep -v -x -e ./brevimo -e ./Alarm/BVOalarm \
        -e ./share/applications/brevimo.desktop -e ./share/icons/hicolor/128x128/apps/brevimo.png \
        -e ./share/icons/hicolor/scalable/apps/brevimo.svg || true)
[ -z "$extra" ] || fail "unexpected files installed: $extra"

# Nothing the tests drive the programs with is in them.
for f in brevimo:BREVIMO_STARTUP_PROBE Alarm/BVOalarm:BVOALARM_TEST_; do
  if grep -q "${f#*:}" "$dir/${f%%:*}"; then fail "${f%%:*} carries the test switch ${f#*:}"; fi
done

# The installed manager runs from there: it takes its folder's lock and stays
# up (with both files present, so no message box waits for an answer).
printf '<?xml version="1.0"?>\n<Alarms/>\n' > "$dir/.MyAlarms.xml"
printf '<?xml version="1.0"?>\n<Settings><MySettings><Language>0</Language><HideHints>0</HideHints><SaveAlarms>-1</SaveAlarms><SaveLog>0</SaveLog><WarnMe>-1</WarnMe><SortOrder>0</SortOrder><RemoveOldAlarms>0</RemoveOldAlarms></MySettings></Settings>\n' > "$dir/.Settings.xml"
mkdir -m 700 "$prefix/run"
(cd "$dir" && XDG_RUNTIME_DIR="$prefix/run" QT_QPA_PLATFORM=offscreen exec ./brevimo >"$prefix/out.txt" 2>&1) &
pid=$!
for _ in $(seq 300); do
  [ -e "$dir/.brevimo.lock" ] && break
  kill -0 "$pid" 2>/dev/null || fail "installed manager ended: $(cat "$prefix/out.txt")"
  sleep 0.1
done
[ -e "$dir/.brevimo.lock" ] || fail "installed manager took no lock in 30 s: $(cat "$prefix/out.txt")"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "installed manager ended: $(cat "$prefix/out.txt")"
kill "$pid"
wait "$pid" || true
pid=""
echo "installed layout ok"
