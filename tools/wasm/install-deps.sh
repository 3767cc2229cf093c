#!/usr/bin/env bash
# What the WebAssembly build needs beyond the native one, installed only when missing: Debian's
# emscripten and node, the number-conversion libraries that emscripten's older libc++ lacks, and
# Box2D's Debian source package (there is no wasm build of it to install), fetched and built once with
# emcmake into build/wasm-deps/. Emscripten's own ports download from outside and are never used.
set -euo pipefail
cd "$(dirname "$0")/../.."
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

packages=(emscripten nodejs libfast-float-dev libdragonbox-dev nlohmann-json3-dev libgtest-dev libgmock-dev dpkg-dev cmake ninja-build)
bash tools/install-packages.sh "${packages[@]}"

deps=build/wasm-deps
# Header-only libraries, seen by the wasm build through a folder of their own: adding /usr/include to
# its search path would mix the host's C library into it.
mkdir -p "$deps/include" "$deps/cmake/nlohmann_json"
ln -sfn /usr/include/nlohmann "$deps/include/nlohmann"
ln -sfn /usr/include/fast_float "$deps/include/fast_float"
ln -sfn "$(dirname "$(find /usr/include -path '*/dragonbox/dragonbox.h' | head -n1)")" "$deps/include/dragonbox"
cat > "$deps/cmake/nlohmann_json/nlohmann_jsonConfig.cmake" <<CONFIG
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$PWD/$deps/include")
endif()
CONFIG

# GoogleTest from the sources Debian ships with libgtest-dev.
# Built with the same exception handling as the programs it links into.
if [ ! -f "$deps/gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
  emcmake cmake -S /usr/src/googletest -B "$deps/gtest-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -Dgtest_disable_pthreads=ON -DCMAKE_CXX_FLAGS="-fwasm-exceptions" -DCMAKE_INSTALL_PREFIX="$PWD/$deps/gtest" >/dev/null
  cmake --build "$deps/gtest-build" -j "${JOBS:-4}" >/dev/null
  cmake --install "$deps/gtest-build" >/dev/null
  echo "wasm deps: GoogleTest built into $deps/gtest"
fi

prefix=$deps/box2d
[ -f "$prefix/lib/cmake/box2d/box2dConfig.cmake" ] && exit 0

# `apt-get source` needs a deb-src entry; one is added beside the machine's own entry, for the same
# mirror and suites, when none is there yet.
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  src=/etc/apt/sources.list.d/debian.sources
  [ -f "$src" ] || { echo "wasm deps: no $src to copy the mirror from; add a deb-src line by hand"; exit 1; }
  sed -n '1,/^$/p' "$src" | sed 's/^Types: deb$/Types: deb-src/' | $sudo tee /etc/apt/sources.list.d/tidewell-deb-src.sources >/dev/null
  $sudo apt-get update -qq
fi

work=build/wasm-deps/src
rm -rf "$work"
mkdir -p "$work"
(cd "$work" && apt-get source -qq box2d >/dev/null)
srcdir=$(find "$work" -maxdepth 1 -type d -name 'box2d-*' | head -n1)
[ -n "$srcdir" ] || { echo "wasm deps: apt-get source box2d gave no source tree"; exit 1; }
# The same float rules as the game's own code: no contraction into fused multiply-adds.
emcmake cmake -S "$srcdir" -B build/wasm-deps/box2d-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="-ffp-contract=off" -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF \
  -DBOX2D_BUILD_DOCS=OFF -DCMAKE_INSTALL_PREFIX="$PWD/$prefix" >/dev/null
cmake --build build/wasm-deps/box2d-build -j "${JOBS:-4}" >/dev/null
cmake --install build/wasm-deps/box2d-build >/dev/null
echo "wasm deps: Box2D $(basename "$srcdir") built into $prefix"
