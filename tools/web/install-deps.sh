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
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The machine's node may bring its own npm (NodeSource's does); Debian's is a package of its own.
command -v npm >/dev/null || $sudo apt-get install -y -qq --no-install-recommends npm

deps=build/web-deps
if ! cmp -s tools/web/package-lock.json "$deps/package-lock.json" || [ ! -d "$deps/node_modules/puppeteer-core" ]; then
  mkdir -p "$deps"
  cp tools/web/package.json tools/web/package-lock.json "$deps/"
  # puppeteer-core has no browser to download; the variable keeps any other package from trying.
  (cd "$deps" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
