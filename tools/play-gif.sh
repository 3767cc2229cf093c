#!/usr/bin/env bash
# A few seconds of play for the README: the first level, then the bonus level, each frame a still of the
# headless runner at its moment, joined by ImageMagick into docs/play.gif.
# Usage: tools/play-gif.sh SIM OUT.gif
set -euo pipefail
sim=$1
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
frame=0
# Each still is its own run from the same seed with preferences of its own, so every frame shows the same
# game at its moment, whatever ran before.
shoot() {
  local at=$1
  shift
  rm -rf "$work/prefs"
  "$sim" "$@" --prefs "$work/prefs" --size 360x640 --screenshot "$(printf '%s/f%03d.png' "$work" "$frame")" \
    --at-second "$at" >/dev/null
  frame=$((frame + 1))
}
for i in $(seq 0 29); do shoot "$(awk "BEGIN{print 12 + $i / 10}")" --seed 8; done
for i in $(seq 0 29); do shoot "$(awk "BEGIN{print 24 + $i / 10}")" --level RecyclingYard --unlock-all --seed 3; done
# One palette for every frame, so the frame-to-frame optimisation never mixes two mappings of a colour.
convert -delay 10 -loop 0 "$work"/f*.png +dither -colors 128 +remap -layers Optimize "$out"
echo "wrote $out ($frame frames)"
