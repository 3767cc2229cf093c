#!/usr/bin/env bash
# The runner's JSON for seeds 1..N on every level into one file a line per run, so a change that must
# leave the game as it is can be compared byte for byte: run it before and after, then `cmp` the two.
# Usage: tools/sim-fingerprint.sh RUNNER OUT [SEEDS] [EXTRA OPTIONS...]
set -eu
runner=$1 out=$2 seeds=${3:-5}
shift 3 2>/dev/null || shift $#
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
levels=$(python3 -c 'import json; print(" ".join(l["name"] for l in json.load(open("content/data/levels.json"))))')
: > "$out"
for level in $levels; do
  for seed in $(seq 1 "$seeds"); do
    printf '%s %s ' "$level" "$seed" >> "$out"
    "$runner" --json --unlock-all --level "$level" --seed "$seed" --prefs "$work/p-$level-$seed" "$@" \
      2>/dev/null | tr -d '\n' >> "$out" || echo -n " exit $?" >> "$out"
    echo >> "$out"
  done
done
