#!/usr/bin/env bash
# Runs one test program of the WebAssembly build under node, leaving out by name the tests of what a
# browser's engine cannot have; tools/wasm/skipped-tests.txt lists them with the reason.
# Usage: tools/wasm/run-tests.sh build/wasm/tests/host_tests.js [more gtest options]
set -eu
program=$1
shift
here=$(dirname "$0")
skip=$(grep -vE '^\s*(#|$)' "$here/skipped-tests.txt" | awk '{print $1}' | paste -sd: -)
exec node --no-experimental-fetch --stack-size=8000 "$program" ${skip:+--gtest_filter="-$skip"} "$@"
