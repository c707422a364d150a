#!/bin/sh
# Runs a test with a secret store of its own: run inside dbus-run-session, it starts gnome-keyring-daemon
# on that private bus with a fresh, unlocked keyring in a temporary home, and ends it by its process id.
set -eu
home="$(mktemp -d)"
keyring=""
cleanup() {
  [ -n "$keyring" ] && kill "$keyring" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" XDG_CONFIG_HOME="$home/config"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
printf 'keyring-unlock' | gnome-keyring-daemon --foreground --unlock --components=secrets >"$home/keyring.log" 2>&1 &
keyring=$!
i=0
until dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
  string:org.freedesktop.secrets 2>/dev/null | grep -q true; do
  i=$((i + 1))
  if [ "$i" -gt 100 ]; then
    echo "the secret store did not start:" >&2
    cat "$home/keyring.log" >&2
    exit 1
  fi
  sleep 0.1
done
KEYRING_HOME="$home" "$@"
