#!/usr/bin/env bash
# cmake --install into a temp prefix lays out the portable folder, the menu
# entry and the icons, and the installed manager starts from there.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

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

# The installed copies run: the manager's start-up probe ends on its own
# (with both files present, so no message box waits for an answer).
printf '<?xml version="1.0"?>\n<Alarms/>\n' > "$dir/.MyAlarms.xml"
printf '<?xml version="1.0"?>\n<Settings><MySettings><Language>0</Language><HideHints>0</HideHints><SaveAlarms>-1</SaveAlarms><SaveLog>0</SaveLog><WarnMe>-1</WarnMe><SortOrder>0</SortOrder><RemoveOldAlarms>0</RemoveOldAlarms></MySettings></Settings>\n' > "$dir/.Settings.xml"
out=$(cd "$dir" && XDG_RUNTIME_DIR="$prefix" BREVIMO_STARTUP_PROBE=0 QT_QPA_PLATFORM=offscreen timeout 30 ./brevimo 2>&1) \
  || fail "installed manager failed: $out"
grep -q '^first shown after' <<<"$out" || fail "installed manager did not show its window: $out"
echo "installed layout ok"
