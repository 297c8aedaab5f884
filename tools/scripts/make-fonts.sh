#!/usr/bin/env bash
# Bakes the demo game's fonts from the DejaVu fonts of Debian (fonts-dejavu-core) into
# GAME-FOLDER/data/texts (default games/demo): 1 body text, 2 titles, 3 small print. The
# results are committed, so only a change of fonts or of the baker needs this; it is also run
# by tools/demo/make_assets.sh. Usage: make-fonts.sh [GAME-FOLDER]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
game="${1:-games/demo}"

bash tools/scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "${LUMENFALL_JOBS:-$(nproc)}" --target lumenfall-font
dejavu=/usr/share/fonts/truetype/dejavu
bake=build/tools/font/lumenfall-font
$bake "$dejavu/DejaVuSans.ttf" 20 "$game" 1
$bake "$dejavu/DejaVuSerif-Bold.ttf" 32 "$game" 2
$bake "$dejavu/DejaVuSans.ttf" 15 "$game" 3
