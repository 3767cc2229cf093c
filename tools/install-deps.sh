#!/usr/bin/env bash
# Installs the Debian packages the build needs, and nothing when all are present, so a warm
# machine pays no apt cost and a new one needs no hand setup. clang and its runtime (libFuzzer, the
# sanitizers) build the fuzz targets that `make test` replays; ImageMagick joins the stills of play
# into the README's animated picture.
set -euo pipefail
packages=(
  cmake ninja-build g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libbox2d-dev nlohmann-json3-dev libfast-float-dev libdragonbox-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  python3-matplotlib imagemagick
  clang libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
