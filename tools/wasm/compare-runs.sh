#!/usr/bin/env bash
# The native runner against the WebAssembly one under node, byte for byte over a matrix: every level
# (or the ones in LEVELS) for seeds 1..SEEDS, plain, with continues by video and with replays, and the
# bonus levels with the bonus bot's two fingers and its mouse. Prints the runs that differ and a count;
# exits 1 when any differs.
# Usage: tools/wasm/compare-runs.sh NATIVE_RUNNER SEEDS [LEVELS...]
set -u
native=$1 seeds=$2
shift 2
cd "$(dirname "$0")/../.."
wasm=tools/wasm/tidewell-sim
levels=${*:-$(python3 -c 'import json; print(" ".join(l["name"] for l in json.load(open("content/data/levels.json"))))')}
kinds=$(python3 -c 'import json; print(" ".join(l["name"] + "=" + l["kind"] for l in json.load(open("content/data/levels.json"))))')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=0 differ=0
for level in $levels; do
  variants=("" "--continue-by-video 2" "--replays 2")
  case " $kinds " in *" $level=bonus "*) variants+=("--fingers 2" "--mouse") ;; esac
  for seed in $(seq 1 "$seeds"); do
    for v in "${variants[@]}"; do
      runs=$((runs + 1))
      # shellcheck disable=SC2086 # the variant is a list of options
      "$native" --json --unlock-all --level "$level" --seed "$seed" --prefs "$work/n$runs" $v >"$work/native" 2>&1
      echo "exit $?" >>"$work/native"
      # shellcheck disable=SC2086
      "$wasm" --json --unlock-all --level "$level" --seed "$seed" --prefs "$work/w$runs" $v >"$work/wasm" 2>&1
      echo "exit $?" >>"$work/wasm"
      if ! cmp -s "$work/native" "$work/wasm"; then
        differ=$((differ + 1))
        echo "differs: --level $level --seed $seed $v"
      fi
    done
  done
done
echo "native against wasm: $((runs - differ)) of $runs runs give the same bytes"
[ "$differ" -eq 0 ]
