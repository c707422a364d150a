#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the desktop journeys need,
# asking apt only for what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libbenchmark-dev clang clang-format libclang-rt-14-dev
  libexpat1-dev
  xvfb xauth openbox trayer xdotool x11-utils imagemagick
  pulseaudio pulseaudio-utils alsa-utils sox python3 python3-icalendar python3-recurring-ical-events
  fonts-dejavu-core desktop-file-utils libglib2.0-bin
  systemd
  libwayland-dev wayland-protocols qt6-base-private-dev qt6-wayland weston
  sway xwayland x11-xserver-utils grim dbus python3-dbus python3-gi
  patchelf qt6-xdgdesktopportal-platformtheme mmdebstrap hyperfine
  python3-pyatspi at-spi2-core
  radicale xandikos python3-caldav qtkeychain-qt6-dev gnome-keyring openssl
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
