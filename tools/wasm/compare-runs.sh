#!/usr/bin/env bash
# The native runner against the WebAssembly one under node, byte for byte over a matrix: every level
# (or the ones named) for seeds 1..SEEDS, plain, with continues by video and with replays, and the
# bonus levels with the bonus bot's two fingers and its mouse. Prints the runs that differ and a count;
# exits 1 when any differs. JOBS runs go at once (default 2).
# Usage: tools/wasm/compare-runs.sh NATIVE_RUNNER SEEDS [LEVELS...]
set -u
cd "$(dirname "$0")/../.."
if [ "${1:-}" = --one ]; then
  # One run of the matrix: both runners, each output with its exit status, compared.
  native=$2 work=$3 n=$4
  shift 4
  "$native" --json --unlock-all --prefs "$work/n$n" "$@" >"$work/$n.native" 2>&1
  echo "exit $?" >>"$work/$n.native"
  tools/wasm/tidewell-sim --json --unlock-all --prefs "$work/w$n" "$@" >"$work/$n.wasm" 2>&1
  echo "exit $?" >>"$work/$n.wasm"
  cmp -s "$work/$n.native" "$work/$n.wasm" || echo "differs: $*"
  exit 0
fi
native=$1 seeds=$2
shift 2
levels=${*:-$(python3 -c 'import json; print(" ".join(l["name"] for l in json.load(open("content/data/levels.json"))))')}
kinds=$(python3 -c 'import json; print(" ".join(l["name"] + "=" + l["kind"] for l in json.load(open("content/data/levels.json"))))')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
n=0
for level in $levels; do
  variants=("" "--continue-by-video 2" "--replays 2")
  case " $kinds " in *" $level=bonus "*) variants+=("--fingers 2" "--mouse") ;; esac
  for seed in $(seq 1 "$seeds"); do
    for v in "${variants[@]}"; do
      n=$((n + 1))
      echo "$n --level $level --seed $seed${v:+ $v}"
    done
  done
done >"$work/matrix"
# shellcheck disable=SC2016 # expanded by the inner shell
xargs -P "${JOBS:-2}" -L 1 sh -c 'self=$0 native=$1 work=$2; shift 2; exec "$self" --one "$native" "$work" "$@"' \
  "$0" "$native" "$work" <"$work/matrix" >"$work/report"
cat "$work/report"
differ=$(grep -c '^differs' "$work/report")
echo "native against wasm: $((n - differ)) of $n runs give the same bytes"
[ "$differ" -eq 0 ]
