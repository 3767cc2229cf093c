#!/usr/bin/env bash
# Installs the Debian packages the build needs, and nothing when all are present. clang and its
# runtime (libFuzzer, the sanitizers) build the fuzz targets that `make test` replays; ImageMagick joins
# the stills of play into the README's animated picture.
set -euo pipefail
packages=(
  cmake ninja-build g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libbox2d-dev nlohmann-json3-dev libfast-float-dev libdragonbox-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  python3-matplotlib imagemagick
  clang libclang-rt-14-dev
)
exec bash "$(dirname "$0")/install-packages.sh" "${packages[@]}"
