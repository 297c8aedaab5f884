#!/usr/bin/env bash
# Makes the German version of the demo game: the game folder with lang/de laid over it (the
# German workbook and voices), loose or, with --pak, its data/ packed by lumenfall-pak.
# Usage: german.sh OUT-FOLDER [--pak PAK-TOOL] [GAME-FOLDER]   (game default games/demo)
set -euo pipefail
out="$1"
shift
pak=""
if [ "${1:-}" = "--pak" ]; then
  pak="$2"
  shift 2
fi
game="${1:-games/demo}"

rm -rf "$out"
mkdir -p "$out"
cp -r "$game/data" "$game/cursors" "$game/CE" "$out/"
cp -r "$game/lang/de/data/." "$out/data/"
if [ -n "$pak" ]; then
  "$pak" "$out" "$out/data.pak"
  rm -rf "$out/data"
fi
echo "german.sh: the German game is in $out (lumenfall --data $out)"
