#!/usr/bin/env bash
# The runner over seeds 1..N on every snake level, each seed run twice and compared byte for byte, then
# runs with continues after videos and replays; one summary line, and the first failures in detail.
# Usage: tools/soak.sh RUNNER SEEDS JOBS
set -u
runner=$1 seeds=$2 jobs=$3
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
levels=$(python3 -c 'import json; print(" ".join(l["name"] for l in json.load(open("content/data/levels.json")) if l["kind"] == "snake"))')
export runner work
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1

# One job: level, seed, extra options; "ok" or a reason on one line.
one() {
  local level=$1 seed=$2 extra=$3 tag="$1-$2-${3// /}"
  for n in 1 2; do
    "$runner" --json --unlock-all --level "$level" --seed "$seed" --prefs "$work/p-$tag-$n" $extra \
      > "$work/o-$tag-$n" 2> "$work/e-$tag-$n"
    local rc=$?
    if [ $rc -ne 0 ] || [ -s "$work/e-$tag-$n" ]; then
      echo "FAIL $tag run $n: exit $rc $(head -c 300 "$work/e-$tag-$n" | tr '\n' ' ')"
      return
    fi
  done
  if cmp -s "$work/o-$tag-1" "$work/o-$tag-2"; then echo ok; else echo "FAIL $tag: the two runs differ"; fi
  rm -rf "$work/p-$tag-1" "$work/p-$tag-2" "$work/o-$tag-"* "$work/e-$tag-"*
}
export -f one

{
  for level in $levels; do
    for seed in $(seq 1 "$seeds"); do echo "$level $seed ''"; done
    # A few seeds a level with continues and replays: the attempts after the first one.
    for seed in 1 2 3 4 5; do echo "$level $seed '--continue-by-video 2 --replays 2'"; done
  done
} | xargs -P "$jobs" -L 1 bash -c 'one "$0" "$1" "$2"' > "$work/results"

total=$(wc -l < "$work/results")
ok=$(grep -c '^ok$' "$work/results")
echo "soak: $((total * 2)) runs of $(echo $levels | wc -w) levels x $seeds seeds (and 5 seeds with continues and replays each), $ok of $total pairs clean and byte-identical, $((total - ok)) failed"
grep -m 5 '^FAIL' "$work/results"
[ "$ok" -eq "$total" ]
