#!/usr/bin/env bash
# Installs what is missing, builds the engine in Release and starts the demo game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"

bash tools/scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMENFALL_TESTS=OFF -DLUMENFALL_BENCH=OFF
cmake --build build -j "${LUMENFALL_JOBS:-$(nproc)}" --target lumenfall
exec build/src/lumenfall --data games/demo "$@"
