#!/usr/bin/env bash
# Bakes the demo game's fonts from the DejaVu fonts of Debian (fonts-dejavu-core) into
# games/demo/data/texts: 1 body text, 2 titles, 3 small print. The results are committed, so
# only a change of fonts or of the baker needs this.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"

bash tools/scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "${LUMENFALL_JOBS:-$(nproc)}" --target lumenfall-font
dejavu=/usr/share/fonts/truetype/dejavu
bake=build/tools/font/lumenfall-font
$bake "$dejavu/DejaVuSans.ttf" 20 games/demo 1
$bake "$dejavu/DejaVuSerif-Bold.ttf" 32 games/demo 2
$bake "$dejavu/DejaVuSans.ttf" 15 games/demo 3
