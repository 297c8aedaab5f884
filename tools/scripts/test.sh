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

# Rendering tests need a display unless the offscreen video driver is used: give them a
# virtual one when there is none.
runner=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  runner=(xvfb-run -a -s "-screen 0 1280x1024x24")
fi
"${runner[@]}" ctest --test-dir build-asan --output-on-failure -j "$jobs"

if [ "${LUMENFALL_SKIP_FUZZ:-0}" != "1" ]; then
  bash tools/scripts/fuzz.sh --smoke
fi
