#!/usr/bin/env bash
# Installs what is missing, builds the engine and every author tool in Release and starts the
# demo game.
# Arguments are passed to the engine (for example --windowed).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"

# Without a display the window opens nowhere and, never getting focus, the game waits
# for it forever; say so before building.
headless=0
for argument in "$@"; do
  case "$argument" in --headless | --check) headless=1 ;; esac
done
if [ "$headless" = 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): run it from a desktop session" >&2
  exit 1
fi

bash tools/scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMENFALL_TESTS=OFF -DLUMENFALL_BENCH=OFF
cmake --build build -j "${LUMENFALL_JOBS:-$(nproc)}"
exec build/src/lumenfall --data games/demo "$@"
