#!/usr/bin/env bash
# The packed folder (tools/package.sh) travels: every program, library and plugin in it finds
# what it needs inside the folder or among the host's libraries of dist/hostlibs.txt; and the
# unpacked folder starts, shows its window and rings an alarm on an X server while the system's
# Qt (and every other library the folder carries) is hidden in a private mount namespace, with
# QT_PLUGIN_PATH pointing elsewhere. With --root, the same once more in a minimal Debian root
# holding only the host's packages (made once by mmdebstrap, kept in BREVIMO_ROOT_CACHE).
# Usage: packed_folder.sh <release build> [--root]
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build=$1
withRoot=${2:-}
tmp=$(mktemp -d)
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
skip() { echo "SKIPPED: $*"; exit 77; }
[ -f "$build/CMakeCache.txt" ] || skip "no build without the tests in $build (tools/build.sh makes it)"
command -v patchelf >/dev/null || skip "patchelf is missing (tools/deps.sh installs it)"

tarball=$("$here/tools/package.sh" "$build" "$tmp" | awk '{print $1}')
mkdir "$tmp/unpacked"
tar -C "$tmp/unpacked" -xzf "$tarball"
dir=$(echo "$tmp/unpacked"/Brevimo-*)
[ -x "$dir/brevimo" ] && [ -x "$dir/Alarm/BVOalarm" ] || fail "programs missing from the tarball"
for p in platforms/libqxcb.so platforms/libqwayland-generic.so xcbglintegrations/libqxcb-glx-integration.so \
  wayland-shell-integration/libxdg-shell.so imageformats/libqjpeg.so; do
  [ -f "$dir/plugins/$p" ] || fail "plugin $p missing"
done

mapfile -t host < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$here/dist/hostlibs.txt" | awk '{print $1}')
isHost() {
  local h
  for h in "${host[@]}"; do [ "$1" = "$h" ] && return 0; done
  return 1
}

# Every ELF file: each needed library lies in lib/ or is the host's, its search path leads to
# lib/, and the loader finds every one of them there.
elves=0
while IFS= read -r -d '' f; do
  [ "$(head -c4 "$f" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
  elves=$((elves + 1))
  rel=${f#"$dir"/}
  case "$rel" in
    brevimo) want='$ORIGIN/lib' ;;
    Alarm/BVOalarm) want='$ORIGIN/../lib' ;;
    lib/*) want='$ORIGIN' ;;
    plugins/*/*) want='$ORIGIN/../../lib' ;;
    *) fail "unexpected program file $rel" ;;
  esac
  runpath=$(readelf -d "$f" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  [ "$runpath" = "$want" ] || fail "$rel: RUNPATH '$runpath', not '$want'"
  resolved=$(ldd "$f")
  ! grep -q 'not found' <<<"$resolved" || fail "$rel: $(grep 'not found' <<<"$resolved")"
  for soname in $(readelf -d "$f" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    if [ -e "$dir/lib/$soname" ]; then
      path=$(awk -v s="$soname" '$1 == s {print $3}' <<<"$resolved")
      [ "$(realpath "$path")" = "$(realpath "$dir/lib/$soname")" ] || fail "$rel: $soname resolves to $path"
    else
      isHost "$soname" || fail "$rel needs $soname, neither in lib/ nor a host library"
    fi
  done
done < <(find "$dir" -type f -print0)
[ "$elves" -gt 20 ] || fail "only $elves program files checked"
echo "checked $elves program files; tarball $(du -k "$tarball" | cut -f1) KiB"

# The run: an X server of our own outside the namespace, reached over its socket.
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || skip "Xvfb or xdotool missing"
unshare -m true 2>/dev/null || skip "mount namespaces are refused here (unshare -m)"
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -nolisten tcp -screen 0 1280x800x24 >"$tmp/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 30 -u "$fd" display || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
export DISPLAY=":$display"

# A stand-in player that logs its start and plays until stopped.
mkdir -p "$tmp/bin" "$tmp/run" "$tmp/elsewhere/platforms"
chmod 700 "$tmp/run"
cat >"$tmp/bin/paplay" <<EOF
#!/bin/sh
echo "\$\$ \$1" >>"$tmp/players.log"
exec sleep 60
EOF
chmod +x "$tmp/bin/paplay"
# Plugins the folder must not take, named by QT_PLUGIN_PATH.
cp "$dir/plugins/platforms/libqxcb.so" "$tmp/elsewhere/platforms/"

printf '<?xml version="1.0"?>\n<Alarms/>\n' >"$dir/.MyAlarms.xml"
printf '<?xml version="1.0"?>\n<Settings><MySettings><Language>0</Language><HideHints>0</HideHints><SaveAlarms>-1</SaveAlarms><SaveLog>0</SaveLog><WarnMe>-1</WarnMe><SortOrder>0</SortOrder><RemoveOldAlarms>0</RemoveOldAlarms></MySettings></Settings>\n' >"$dir/.Settings.xml"

# Runs the folder's manager in a private mount namespace where every system copy of a library
# the folder carries, and Qt's plugins, are empty; with a root, inside that root instead.
# Prints the manager's pid.
cat >"$tmp/inside.sh" <<'EOF'
#!/bin/bash
set -euo pipefail
dir=$1 tmp=$2 root=$3
shift 3
mount --make-rprivate /
if [ -n "$root" ]; then
  # The root is shared by every run: what a run writes goes to a tmpfs over it.
  mount -t tmpfs none "$root/tmp"
  mkdir -p "$root/tmp/.X11-unix" "$root$tmp"
  mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
  mount --bind "$tmp" "$root$tmp"
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  exec chroot "$root" /bin/sh -c 'cd "$1" && shift && exec ./brevimo "$@"' sh "$dir" "$@"
fi
: >"$tmp/empty"
# The host's own libraries keep what they need themselves (libX11 its libXdmcp and libbsd).
keep=" $(for h in $(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$dir/lib/HOST-LIBRARIES.txt" | awk '{print $1}'); do
  for d in /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu; do
    [ -e "$d/$h" ] && ldd "$d/$h" | awk '/=>/ {print $1}' && break
  done
done | sort -u | tr '\n' ' ') "
for lib in "$dir"/lib/*.so*; do
  [[ "$keep" == *" ${lib##*/} "* ]] && continue
  for sys in /usr/lib/x86_64-linux-gnu/"${lib##*/}"* /lib/x86_64-linux-gnu/"${lib##*/}"*; do
    [ -e "$sys" ] && mount --bind "$tmp/empty" "$(realpath "$sys")"
  done
done
for sys in /usr/lib/x86_64-linux-gnu/libQt6*; do
  [ -e "$sys" ] && mount --bind "$tmp/empty" "$(realpath "$sys")" 2>/dev/null || true
done
[ -d /usr/lib/x86_64-linux-gnu/qt6 ] && mount -t tmpfs none /usr/lib/x86_64-linux-gnu/qt6
cd "$dir"
exec ./brevimo "$@"
EOF
chmod +x "$tmp/inside.sh"

ring() {
  local where=$1 root=$2 title=$3 manager alarm windows
  rm -f "$tmp/players.log" "$dir/.brevimo.lock"
  env -i PATH="$tmp/bin:/usr/bin:/bin:/usr/sbin:/sbin" HOME="$tmp" XDG_RUNTIME_DIR="$tmp/run" DISPLAY="$DISPLAY" LC_ALL=C.UTF-8 \
    QT_PLUGIN_PATH="$tmp/elsewhere" QT_DEBUG_PLUGINS=1 \
    unshare -m "$tmp/inside.sh" "$dir" "$tmp" "$root" >"$tmp/manager.log" 2>&1 &
  manager=$!
  pids+=("$manager")
  for _ in $(seq 300); do
    windows=$(xdotool search --onlyvisible --pid "$manager" 2>/dev/null || true)
    [ -n "$windows" ] && break
    kill -0 "$manager" 2>/dev/null || fail "$where: the manager ended: $(tail -20 "$tmp/manager.log")"
    sleep 0.1
  done
  [ -n "$windows" ] || fail "$where: no manager window in 30 s: $(tail -20 "$tmp/manager.log")"
  ! grep -q "$tmp/elsewhere" "$tmp/manager.log" || fail "$where: the manager looked for plugins in QT_PLUGIN_PATH"
  # The command line reaches the running manager, which starts the alarm window.
  env -i PATH="$tmp/bin:/usr/bin:/bin:/usr/sbin:/sbin" HOME="$tmp" XDG_RUNTIME_DIR="$tmp/run" \
    unshare -m "$tmp/inside.sh" "$dir" "$tmp" "$root" add "$title" --in 2s >"$tmp/add.log" 2>&1 ||
    fail "$where: brevimo add: $(cat "$tmp/add.log")"
  for _ in $(seq 300); do
    alarm=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1 || true)
    [ -n "$alarm" ] && [ -s "$tmp/players.log" ] && break
    sleep 0.1
  done
  [ -n "$alarm" ] || fail "$where: no alarm window in 30 s: $(cat "$tmp/add.log") $(tail -20 "$tmp/manager.log")"
  [ -s "$tmp/players.log" ] || fail "$where: the alarm window rang no player"
  local apid
  apid=$(xdotool getwindowpid "$alarm")
  # The alarm window runs on the folder's Qt.
  grep -q "$dir/lib/libQt6Gui.so.6" "/proc/$apid/maps" || fail "$where: the alarm window's Qt is not the folder's"
  kill "$apid"
  kill "$manager"
  wait "$manager" 2>/dev/null || true
  while read -r player _; do kill "$player" 2>/dev/null || true; done <"$tmp/players.log"
  echo "$where: the manager showed its window, the alarm window rang"
}

ring "hidden system Qt" "" Packed

[ "$withRoot" = --root ] || exit 0

# A minimal Debian root with nothing but the host's libraries (and a font), made once.
command -v mmdebstrap >/dev/null || skip "the minimal root needs mmdebstrap (tools/deps.sh installs it)"
mapfile -t packages < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$here/dist/hostlibs.txt" | awk '{print $2}' | sort -u)
packages+=(fonts-dejavu-core)
key=$(printf '%s\n' "${packages[@]}" | sha256sum | cut -c1-12)
cache="${BREVIMO_ROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brevimo-test-roots}"
root="$cache/bookworm-minbase-$key"
if [ ! -x "$root/bin/sh" ]; then
  mkdir -p "$cache"
  rm -rf "$root.part"
  list=$(IFS=,; echo "${packages[*]}")
  if ! mmdebstrap --quiet --variant=minbase --include="$list" bookworm "$root.part" >"$tmp/mmdebstrap.log" 2>&1; then
    rm -rf "$root.part"
    skip "mmdebstrap could not make the minimal root: $(tail -3 "$tmp/mmdebstrap.log")"
  fi
  mv "$root.part" "$root"
fi
# Nothing of Qt may be in it.
[ -z "$(find "$root/usr/lib" -name 'libQt6*' -print -quit)" ] || fail "the minimal root holds Qt"
ring "minimal Debian root" "$root" "Rooted"
