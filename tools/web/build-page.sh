#!/usr/bin/env bash
# Puts the page together in OUT (build/web): the page's own files, the game's module from the wasm build,
# the pictures in one bundle and the fonts, each with a gzip twin that tools/web/serve.mjs sends to
# browsers that take it. Prints the size a browser downloads.
#   tools/web/build-page.sh WASM_BUILD OUT
set -euo pipefail
cd "$(dirname "$0")/../.."
wasm=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
cp web/*.html web/*.js web/*.css "$out/"
cp "$wasm"/src/apps/web/tidewell-web.{js,wasm,data} "$out/"
/usr/bin/python3 tools/web/pack-pictures.py assets/sprites "$out/pictures.pack"
/usr/bin/python3 tools/web/subset-fonts.py "$out/fonts"
find "$out" -type f ! -name '*.gz' -exec gzip -9 -k -n {} +
# What a browser fetches: every file's compressed twin.
total=$(find "$out" -type f -name '*.gz' -printf '%s\n' | awk '{s += $1} END {print s}')
echo "web page: $(find "$out" -type f ! -name '*.gz' | wc -l) files in $out, $((total / 1024)) KiB to download gzipped"
