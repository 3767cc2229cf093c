#!/usr/bin/env bash
# The web painter's browser test, after the debug build (its runner draws the native frames):
#   tools/web/painter-test.sh
# Needs chromium and puppeteer-core (tools/web/install-deps.sh) and python3-fonttools. The page it
# paints in is put together under build/web-test/painter/. TIDEWELL_UPDATE_GOLDENS=1 paints the web
# goldens under tests/web/golden/ anew (after a change to the painter or the pictures that is meant).
set -euo pipefail
cd "$(dirname "$0")/../.."
exec node --test tests/web/painter.test.mjs
