#!/usr/bin/env bash
# Regenerates every asset of the demo game in games/demo from our own tools and free inputs
# from Debian: pictures and cursors (lumenfall-demo-assets), fonts from DejaVu
# (lumenfall-font), effects and music (sox, oggenc), voices (espeak-ng), videos
# (lumenfall-theora) and the localization workbooks (tools/demo/texts/workbook.py). The
# results are committed, so playing the game needs none of this.
# Usage: bash tools/demo/make_assets.sh [GAME-FOLDER]   (default games/demo)
# Needs: sox, espeak-ng, vorbis-tools, bc, fonts-dejavu-core, python3 (installed here when
# missing).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
game="${1:-games/demo}"

# Generation tools only: CI does not install these, the committed files stand in for them.
tools=(sox espeak-ng vorbis-tools bc fonts-dejavu-core python3)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
targets=(lumenfall-demo-assets)
[ -f tools/theora/CMakeLists.txt ] && targets+=(lumenfall-theora)
cmake --build build -j "${LUMENFALL_JOBS:-$(nproc)}" --target "${targets[@]}"

echo "== pictures, pointers and cursors"
build/tools/demo/lumenfall-demo-assets "$game"

echo "== fonts"
bash tools/scripts/make-fonts.sh "$game"

echo "== texts"
python3 tools/demo/texts/workbook.py "$game"

echo "== effects"
bash tools/demo/sounds.sh "$game"
echo "== music"
bash tools/demo/music.sh "$game"
echo "== voices"
bash tools/demo/voices.sh "$game"
echo "== videos"
theora=""
[ -x build/tools/theora/lumenfall-theora ] && theora=build/tools/theora/lumenfall-theora
bash tools/demo/videos.sh "$game" build/tools/demo/lumenfall-demo-assets "$theora"

size=$(du -sm "$game" | cut -f1)
echo "== $game holds ${size} MB"
if [ "$size" -ge 40 ]; then
  echo "make_assets.sh: $game is ${size} MB, over the 40 MB the game may take" >&2
  exit 1
fi
