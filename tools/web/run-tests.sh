#!/usr/bin/env bash
# Runs every browser test (tests/web/*.test.mjs) with node's test runner against the page in build/web
# (made by `make web-build`) and the debug build's runner. Builds nothing: it says what is missing.
#   tools/web/run-tests.sh [TEST_FILE...]
# TIDEWELL_WEB_DIR and TIDEWELL_SIM name another page folder or runner; WEB_TEST_CONCURRENCY how many
# test files run at once (each starts a chromium of its own; two suit a machine of two cores).
set -euo pipefail
cd "$(dirname "$0")/../.."
web=${TIDEWELL_WEB_DIR:-$PWD/build/web}
sim=${TIDEWELL_SIM:-$PWD/build/debug/src/apps/sim/tidewell-sim}
missing=()
[ -f "$web/index.html" ] && [ -f "$web/tidewell-web.wasm" ] || missing+=("the page in $web (make web-build)")
[ -x "$sim" ] || missing+=("the debug runner $sim (cmake --build build/debug --target tidewell-sim)")
[ -d build/web-deps/node_modules/puppeteer-core ] || missing+=("puppeteer-core (make web-deps)")
[ -x "${TIDEWELL_CHROMIUM:-/usr/bin/chromium}" ] || missing+=("chromium (make web-deps)")
if [ ${#missing[@]} -gt 0 ]; then
  printf 'web tests: missing %s\n' "${missing[@]}" >&2
  exit 2
fi
if [ $# -gt 0 ]; then files=("$@"); else files=(tests/web/*.test.mjs); fi
export TIDEWELL_WEB_DIR=$web TIDEWELL_SIM=$sim
# A test waits on the page with its own limits; this one only stops a file that hangs past all of them.
status=0
node --test --test-concurrency="${WEB_TEST_CONCURRENCY:-2}" --test-timeout=180000 \
  "${files[@]}" || status=$?
if [ $status -ne 0 ]; then
  echo "web tests failed (status $status): the failures are listed above, each with the probe it last read" >&2
fi
exit $status
