#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer configuration and runs every test, then
# builds the fuzz targets and runs each over its seed corpus for a short while.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"

bash tools/scripts/install-deps.sh

jobs="${LUMENFALL_JOBS:-$(nproc)}"
export LIBGL_ALWAYS_SOFTWARE=1

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Asan
cmake --build build-asan -j "$jobs"

# Rendering and window tests draw offscreen through Mesa's software OpenGL and need no
# display.
ctest --test-dir build-asan --output-on-failure -j "$jobs"

# Crash safety of the save files: the engine killed at random moments while it saves.
bash tests/persistence/crash_harness.sh build-asan "${LUMENFALL_CRASH_KILLS:-200}"

# The demo game packaged for players (Release build), installed, played and removed.
bash tests/tools/dist_package_test.sh build-dist

if [ "${LUMENFALL_SKIP_FUZZ:-0}" != "1" ]; then
  bash tools/scripts/fuzz.sh --smoke
fi
