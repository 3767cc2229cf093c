#!/usr/bin/env bash
# Times one bot run (about 345 game seconds: Beach, seed 1, three replays) natively and under node,
# REPEAT times each, and prints the medians and their ratio. The two give the same bytes, so they play
# the same frames. Usage: tools/wasm/bench-runner.sh NATIVE_RUNNER [REPEAT] [RUNNER OPTIONS...]
set -eu
native=$1 repeat=${2:-5}
shift 2 2>/dev/null || shift $#
cd "$(dirname "$0")/../.."
[ $# -gt 0 ] || set -- --level Beach --seed 1 --replays 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
time_of() {
  local i
  for i in $(seq 1 "$repeat"); do
    rm -rf "$work/prefs"
    local start end
    start=$(date +%s.%N)
    "$@" --json --unlock-all --prefs "$work/prefs" >"$work/out" 2>/dev/null
    end=$(date +%s.%N)
    python3 -c "print($end - $start)"
  done | median
}
seconds=$("$native" --json --unlock-all --prefs "$work/p0" "$@" |
  python3 -c 'import json,sys; print(sum(a["seconds"] for a in json.load(sys.stdin)["attempts"]))')
n=$(time_of "$native" "$@")
w=$(time_of tools/wasm/tidewell-sim "$@")
echo "bot run of $seconds game seconds ($*), median of $repeat: native $n s, wasm under node $w s," \
  "ratio $(python3 -c "print(f'{$w / $n:.2f}')")"
