#!/usr/bin/env bash
# Installs every Debian package the engine, its tools, tests and benchmarks need.
# Idempotent: it asks apt only for what is missing, and runs `apt-get update` once then.
set -euo pipefail

packages=(
  # toolchain and test frameworks
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # engine libraries
  zlib1g-dev libminizip-dev libpng-dev libjpeg-dev
  libsdl2-dev libepoxy-dev
  libogg-dev libvorbis-dev libtheora-dev
  libpugixml-dev
  # tools: font baker; lumenfall-dist and the test of its packages
  libfreetype-dev
  dpkg-dev lintian
  # headless rendering and screenshots in tests
  libgl1-mesa-dri libegl1 libegl-mesa0 xvfb xauth
  # benchmark reference implementations
  libstb-dev lua5.4 liblua5.4-dev
  # demo asset generation inputs
  fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "install-deps: run as root, or install sudo, to install: ${missing[*]}" >&2
    exit 1
  fi
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
