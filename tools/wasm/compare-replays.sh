#!/usr/bin/env bash
# Recordings cross between the builds. Sessions of real input that the native test program records (a
# first launch played through the window, a bonus game flicked by a finger) and runs the window records
# on SDL's dummy drivers play under node to the native summary; and recorded again under node as the
# window records, each gives the native file byte for byte and plays natively to the same summary.
# Usage: tools/wasm/compare-replays.sh NATIVE_BUILD_FOLDER (build/debug: its sim_tests, window, runner)
set -u
build=$1
cd "$(dirname "$0")/../.."
native=$build/src/apps/sim/tidewell-sim
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/rec"
TIDEWELL_KEEP_RECORDINGS=$work/rec "$build/tests/sim_tests" \
  --gtest_filter='Replays.AWindowSession*:Replays.ABonusGame*' >"$work/tests.log" 2>&1 ||
  { echo "replays: the recording tests failed:"; tail -20 "$work/tests.log"; exit 1; }
for level in Beach RecyclingYard; do
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/src/apps/play/tidewell-play" --level "$level" \
    --frames 600 --record "$work/rec/window-$level.twreplay" --prefs "$work/prefs-$level" >/dev/null 2>&1
done
fail=0 count=0
for file in "$work"/rec/*.twreplay; do
  name=$(basename "$file" .twreplay)
  count=$((count + 1))
  "$native" --replay "$file" --json >"$work/$name.native" 2>&1
  tools/wasm/tidewell-sim --replay "$file" --json --record "$work/$name.wasm.twreplay" >"$work/$name.wasm" 2>&1
  "$native" --replay "$work/$name.wasm.twreplay" --json >"$work/$name.back" 2>&1
  if ! grep -q '"frames"' "$work/$name.native"; then
    echo "replays: the native runner did not play $name:"
    cat "$work/$name.native"
    fail=1
  elif ! cmp -s "$work/$name.native" "$work/$name.wasm"; then
    echo "replays: $name recorded natively plays differently under node"
    fail=1
  elif ! cmp -s "$file" "$work/$name.wasm.twreplay" || ! cmp -s "$work/$name.native" "$work/$name.back"; then
    echo "replays: $name recorded under node differs from the native recording or plays differently"
    fail=1
  fi
done
[ $fail -eq 0 ] && echo "replays: $count recordings play alike natively and under node, and recorded again under node" \
  "give the native files and summaries"
exit $fail
