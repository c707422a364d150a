#!/usr/bin/env bash
# Packs the portable folder with its own Qt into Brevimo-<version>-linux-x86_64.tar.gz:
# brevimo and Alarm/BVOalarm, lib/ with every library they need but those of
# dist/hostlibs.txt, Qt's plugins for X11 and Wayland, and a qt.conf beside each program.
# Usage: tools/package.sh [release build folder, default build-release] [output folder, default: the build folder]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build-release}" && pwd)"
out="$(mkdir -p "${2:-$build}" && cd "${2:-$build}" && pwd)"
fail() { echo "package: $*" >&2; exit 1; }
[ -f "$build/CMakeCache.txt" ] || fail "no build in $build (tools/build.sh makes it)"
command -v patchelf >/dev/null || fail "patchelf is missing (tools/deps.sh installs it)"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no version in $build/CMakeCache.txt"
name="Brevimo-$version"
qtplugins=$(sed -n 's/^QT6_INSTALL_PLUGINS:.*=//p' "$build/CMakeCache.txt")
qtprefix=$(sed -n 's/^QT6_INSTALL_PREFIX:.*=//p' "$build/CMakeCache.txt")
plugins="${qtprefix:-/usr}/${qtplugins:-lib/x86_64-linux-gnu/qt6/plugins}"
[ -d "$plugins/platforms" ] || plugins=/usr/lib/x86_64-linux-gnu/qt6/plugins
[ -d "$plugins/platforms" ] || fail "Qt's plugins not found"

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
dir="$stage/$name"
cmake --install "$build" --prefix "$dir" --strip >/dev/null
# The menu entry names the folder it was installed into; the unpacked folder is elsewhere.
rm -rf "$dir/share/applications"

# Platforms for X11 and Wayland (offscreen for machines without a screen), what they load
# in turn, image formats, the desktop portal's theme and the input methods (compose keys).
for kind in platforms xcbglintegrations imageformats platformthemes platforminputcontexts \
  wayland-shell-integration wayland-decoration-client wayland-graphics-integration-client; do
  [ -d "$plugins/$kind" ] || continue
  mkdir -p "$dir/plugins/$kind"
  for f in "$plugins/$kind"/*.so; do
    case "$kind/${f##*/}" in
      # Screens without a window system, a VNC server, and a compositor's own buffers.
      platforms/libqeglfs.so | platforms/libqlinuxfb.so | platforms/libqminimal*.so | platforms/libqvnc.so | \
        platforms/libqvkkhrdisplay.so | wayland-graphics-integration-client/*-server.so) continue ;;
    esac
    cp "$f" "$dir/plugins/$kind/"
  done
done

mapfile -t host < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$here/dist/hostlibs.txt" | awk '{print $1}')
isHost() {
  local h
  for h in "${host[@]}"; do [ "$1" = "$h" ] && return 0; done
  return 1
}

# Walks the needed libraries from the programs and plugins down, stopping at the host's.
queue=("$dir/brevimo" "$dir/Alarm/BVOalarm")
while IFS= read -r f; do queue+=("$f"); done < <(find "$dir/plugins" -name '*.so')
mkdir -p "$dir/lib"
while [ ${#queue[@]} -gt 0 ]; do
  elf="${queue[0]}"
  queue=("${queue[@]:1}")
  declare -A where=()
  while read -r soname _ path _; do
    [ -n "$path" ] && where[$soname]="$path"
  done < <(ldd "$elf" | grep '=>')
  for soname in $(readelf -d "$elf" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    isHost "$soname" && continue
    [ -e "$dir/lib/$soname" ] && continue
    src="${where[$soname]:-}"
    [ -n "$src" ] && [ -e "$src" ] || fail "$soname needed by ${elf#"$dir"/} not found"
    cp -L "$src" "$dir/lib/$soname"
    chmod u+w "$dir/lib/$soname"
    queue+=("$dir/lib/$soname")
  done
  unset where
done

# Each finds its libraries in the folder; CMake sets the programs' own at install time,
# patchelf the rest.
for f in "$dir/lib"/*; do patchelf --set-rpath '$ORIGIN' "$f"; done
for f in "$dir/plugins"/*/*.so; do patchelf --set-rpath '$ORIGIN/../../lib' "$f"; done
[ "$(patchelf --print-rpath "$dir/brevimo")" = '$ORIGIN/lib' ] || patchelf --set-rpath '$ORIGIN/lib' "$dir/brevimo"
[ "$(patchelf --print-rpath "$dir/Alarm/BVOalarm")" = '$ORIGIN/../lib' ] ||
  patchelf --set-rpath '$ORIGIN/../lib' "$dir/Alarm/BVOalarm"

# Qt reads qt.conf beside the program: the plugins and Qt's translations are the folder's.
printf '[Paths]\nPrefix = .\nPlugins = plugins\nTranslations = translations\n' >"$dir/qt.conf"
printf '[Paths]\nPrefix = ..\nPlugins = plugins\nTranslations = translations\n' >"$dir/Alarm/qt.conf"
cp "$here/dist/hostlibs.txt" "$dir/lib/HOST-LIBRARIES.txt"

tarball="$out/$name-linux-x86_64.tar.gz"
tar -C "$stage" --owner=0 --group=0 --sort=name -czf "$tarball.part" "$name"
mv "$tarball.part" "$tarball"
echo "$tarball $(du -k "$tarball" | cut -f1) KiB"
