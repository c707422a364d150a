#!/usr/bin/env bash
# Takes the README's pictures (docs/*.png) from the real programs on a private
# Xvfb desktop. Usage: tools/screenshots.sh [build folder] [manager|alarm|languages]
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 tools/screenshots.py "${1:-build}" "${@:2}"
