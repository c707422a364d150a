#!/usr/bin/env bash
# Redraws the spectrogram of each built-in sound from the files the build made.
# Usage: alarm/sounds/pictures/make.sh [folder with the .wav files, default build/alarm/sounds/wav]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
wav="${1:-$here/../../../build/alarm/sounds/wav}"
for name in ape bird_chirping cat_fight elephant hawk panther buzzer timer gong fanfare trumpet; do
  sox "$wav/$name.wav" -n spectrogram -x 480 -y 129 -z 60 -t "$name" -c "" -o "$here/$name.png"
  # Fewer colours keep the pictures small enough to live in the repository.
  convert "$here/$name.png" -colors 32 -strip -define png:exclude-chunks=date,time "$here/$name.png"
done
