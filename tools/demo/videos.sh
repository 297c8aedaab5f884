#!/usr/bin/env bash
# Makes the demo game's videos: frames painted by lumenfall-demo-assets, sound made with sox,
# encoded by lumenfall-theora into GAME/data/movies/: intro.ogv (the cut-scene, with sound)
# and fire_a.ogv (the hearth's fire, colours and alpha side by side, looping).
# Usage: videos.sh GAME-FOLDER ASSETS-TOOL [THEORA-TOOL]
set -euo pipefail
game="$1"
assets="$2"
theora="${3:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$game/data/movies"

"$assets" --frames intro "$work/intro"
"$assets" --frames fire "$work/fire"

# The intro's sound: the sea, a low chord swelling, and the lamp's sputter as it fails (the
# voiced line is played by the cut-scene's script, so that it follows the language).
fmt=(-r 44100 -c 2 -b 16)
sox -R -n "${fmt[@]}" "$work/sea.wav" synth 12 brownnoise lowpass 700 tremolo 0.3 60 vol 0.5
sox -R -n "${fmt[@]}" "$work/chord.wav" synth 12 sine 110 sine 164.81 fade q 2 12 3 vol 0.25
sox -R -n "${fmt[@]}" "$work/sputter.wav" synth 2.5 pinknoise highpass 1500 tremolo 14 90 fade q 0.1 2.5 1 vol 0.3 pad 4
sox -R -m "$work/sea.wav" "$work/chord.wav" "$work/sputter.wav" "$work/intro.wav" fade q 0.5 12 1.5 norm -3

if [ -z "$theora" ] || [ ! -x "$theora" ]; then
  echo "videos.sh: lumenfall-theora is needed to encode the videos (build it first)" >&2
  exit 1
fi
"$theora" "$game/data/movies/intro.ogv" --fps 15 --quality 32 --sound "$work/intro.wav" "$work"/intro/frame_*.png
"$theora" "$game/data/movies/fire_a.ogv" --fps 12 --quality 40 --side-alpha "$work"/fire/frame_*.png
