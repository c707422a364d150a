#!/usr/bin/env bash
# Redraws the picture of each built-in sound from the files the build made: the spectrogram, and
# under it the pitch contour (50 Hz to 8 kHz on a log scale, dotted lines at 100, 200, 500 Hz,
# 1, 2 and 5 kHz; a gap where nothing periodic is heard).
# Usage: alarm/sounds/pictures/make.sh [build folder, default build]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../../build}"
wav="$build/alarm/sounds/wav"
look="$build/alarm/sounds/bvo_soundlook"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
for name in ape bird_chirping cat_fight elephant hawk panther buzzer timer gong fanfare trumpet; do
  sox "$wav/$name.wav" -n spectrogram -x 480 -y 129 -z 60 -t "$name" -c "" -o "$tmp/spectrum.png"
  "$look" pitch "$wav/$name.wav" "$tmp/pitch.pgm"
  # The contour goes under the spectrogram's plot, lined up with it, its scale on the left.
  w=$(identify -format %w "$tmp/spectrum.png")
  convert "$tmp/pitch.pgm" -bordercolor grey50 -border 1 -background black -gravity west \
    -splice 57x0 -gravity north -splice 0x4 -gravity south -splice 0x18 -gravity west -extent "${w}x" \
    -gravity northwest -fill white -font DejaVu-Sans -pointsize 9 \
    -annotate +38+10 '5k' -annotate +38+51 '1k' -annotate +34+109 '100' \
    -gravity south -pointsize 10 -annotate +0+3 'pitch contour (Hz, log scale)' "$tmp/pitch.png"
  convert "$tmp/spectrum.png" "$tmp/pitch.png" -append -colors 32 -strip \
    -define png:exclude-chunks=date,time "$here/$name.png"
done
