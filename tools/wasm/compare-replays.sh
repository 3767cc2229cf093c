#!/usr/bin/env bash
# A run recorded by the native window plays under node to the same summary as natively. The window runs
# on SDL's dummy drivers (no display is needed), so the recording holds the frames' times and screens and
# no touches: the world goes on by itself, monsters, spawns and the clock.
# Usage: tools/wasm/compare-replays.sh NATIVE_WINDOW NATIVE_RUNNER [FRAMES]
set -u
play=$1 native=$2 frames=${3:-900}
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
for level in Beach RecyclingYard; do
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$play" --level "$level" --frames "$frames" \
    --record "$work/$level.twreplay" --prefs "$work/prefs-$level" >/dev/null 2>&1
  "$native" --replay "$work/$level.twreplay" --json >"$work/$level.native" 2>&1
  echo "exit $?" >>"$work/$level.native"
  tools/wasm/tidewell-sim --replay "$work/$level.twreplay" --json >"$work/$level.wasm" 2>&1
  echo "exit $?" >>"$work/$level.wasm"
  if ! grep -q '"frames"' "$work/$level.native"; then
    echo "replays: the native runner did not play the recording of $level:"
    cat "$work/$level.native"
    fail=1
  elif ! cmp -s "$work/$level.native" "$work/$level.wasm"; then
    echo "replays: $level recorded natively plays differently under node"
    fail=1
  else
    echo "replays: $level recorded natively ($frames frames) plays under node to the same summary"
  fi
done
exit $fail
