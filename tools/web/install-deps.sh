#!/usr/bin/env bash
# What the browser tests need beyond the wasm build: Debian's chromium, and puppeteer-core from the npm
# registry (the version pinned in tools/web/package-lock.json), which drives that chromium and never
# downloads a browser of its own. Installed only when missing; the modules go to build/web-deps/.
set -euo pipefail
cd "$(dirname "$0")/../.."
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

packages=(chromium nodejs python3-fonttools)
bash tools/install-packages.sh "${packages[@]}"
# The machine's node may bring its own npm (NodeSource's does); Debian's is a package of its own.
command -v npm >/dev/null || $sudo apt-get install -y -qq --no-install-recommends npm

deps=build/web-deps
if ! cmp -s tools/web/package-lock.json "$deps/package-lock.json" || [ ! -d "$deps/node_modules/puppeteer-core" ]; then
  mkdir -p "$deps"
  cp tools/web/package.json tools/web/package-lock.json "$deps/"
  # puppeteer-core has no browser to download; the variable keeps any other package from trying.
  (cd "$deps" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
