#!/usr/bin/env bash
# Makes the demo game's sound effects with sox: GAME/data/sounds/*.wav (mono, 22050 Hz,
# 16-bit) and their volume table GAME/data/sounds/volumes.cfg. Usage: sounds.sh GAME-FOLDER
# Every sox call runs with -R (repeatable random numbers), so the files come out the same on
# every run.
set -euo pipefail
out="$1/data/sounds"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fmt=(-r 22050 -c 1 -b 16)
# synth NAME DURATION SYNTH-ARGS... [-- EFFECTS...]: one generated sound into the work folder.
synth() {
  local name="$1" duration="$2"
  shift 2
  local args=() effects=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do args+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  effects=("$@")
  # Headroom first: the filters after the generator must not clip; finish normalises.
  sox -R -n "${fmt[@]}" "$work/$name.wav" synth "$duration" "${args[@]}" gain -6 "${effects[@]}"
}
# mix OUT IN...: the inputs laid over each other.
mix() {
  local name="$1"
  shift
  local inputs=()
  for i in "$@"; do inputs+=("$work/$i.wav"); done
  # Through a new file: the output may have the name of one of the inputs.
  sox -R -m "${inputs[@]}" "$work/$name.out.wav"
  mv "$work/$name.out.wav" "$work/$name.wav"
}
# chain OUT IN...: the inputs one after another.
chain() {
  local name="$1"
  shift
  local inputs=()
  for i in "$@"; do inputs+=("$work/$i.wav"); done
  sox -R "${inputs[@]}" "$work/$name.out.wav"
  mv "$work/$name.out.wav" "$work/$name.wav"
}
# finish NAME [EFFECTS...]: normalised and written to the game.
finish() {
  local name="$1"
  shift
  sox -R "$work/$name.wav" "${fmt[@]}" "$out/$name.wav" "$@" norm -1
}

# Interface: a wooden click, a softer tick on hover, a page turning.
synth click 0.06 sine 1400 -- fade q 0 0.06 0.05 lowpass 3000
synth click_body 0.06 brownnoise -- fade q 0 0.06 0.05 highpass 400
mix click click click_body
finish click
synth hover 0.03 sine 2600 -- fade q 0 0.03 0.028 vol 0.5
finish hover
synth page 0.45 pinknoise -- bandpass 2400 1.2k fade q 0.05 0.45 0.3 tremolo 18 60
finish page

# Items: the whoosh of picking, the chime of arrival, the sparkle of a found object.
synth pick 0.35 pinknoise -- bandpass 1800 2k fade q 0.15 0.35 0.2
synth pick_tone 0.35 sine 500-1400 -- fade q 0.1 0.35 0.25 vol 0.4
mix pick pick pick_tone
finish pick
synth item_a 1.2 pluck 1318.5 -- fade q 0 1.2 1.1
synth item_b 1.2 pluck 1975.5 -- fade q 0 1.2 1.1 pad 0.08
mix item_in item_a item_b
finish item_in reverb 40
for n in 1 2 3 4; do
  freq=$(echo "1046.5 1318.5 1568 2093" | cut -d' ' -f$n)
  synth find_$n 0.5 pluck "$freq" -- fade q 0 0.5 0.4 pad "$(echo "($n - 1) * 0.07" | bc -l)"
done
mix find find_1 find_2 find_3 find_4
finish find reverb 50

# Mistakes: a dull buzz for a wrong use, a falling wail for careless clicking, the rattle of
# a locked door.
synth wrong 0.3 square 110 -- tremolo 22 70 lowpass 900 fade q 0.01 0.3 0.12
finish wrong
synth penalty 0.7 sine 520-140 -- tremolo 9 50 fade q 0.02 0.7 0.3
finish penalty
for n in 1 2 3 4 5; do
  synth rattle_$n 0.05 whitenoise -- bandpass 3000 2k fade q 0 0.05 0.045 pad "0.0$((n * 2 - 1))"
done
mix locked rattle_1 rattle_2 rattle_3 rattle_4 rattle_5
finish locked lowpass 5000

# Doors and things: a creak and a thud, a drawer sliding, a winch ratcheting, a snip.
synth creak 0.9 sawtooth 180-240 -- tremolo 30 90 lowpass 1400 fade q 0.1 0.9 0.3 vol 0.6
synth thud 0.4 sine 70-40 -- fade q 0 0.4 0.35 pad 0.75
mix door creak thud
finish door
synth drawer 0.55 brownnoise -- lowpass 900 tremolo 25 40 fade q 0.05 0.55 0.2
finish drawer
for n in $(seq 1 8); do
  synth ratchet_$n 0.03 whitenoise -- highpass 1500 fade q 0 0.03 0.025 pad "$(echo "$n * 0.16" | bc -l)"
done
synth winch_creak 1.5 sawtooth 95-120 -- tremolo 12 80 lowpass 800 fade q 0.2 1.5 0.4 vol 0.5
mix winch ratchet_1 ratchet_2 ratchet_3 ratchet_4 ratchet_5 ratchet_6 ratchet_7 ratchet_8 winch_creak
finish winch
synth snip_1 0.04 whitenoise -- highpass 2500 fade q 0 0.04 0.03
synth snip_2 0.04 whitenoise -- highpass 2000 fade q 0 0.04 0.03 pad 0.12
mix cut snip_1 snip_2
finish cut
synth rotate_click 0.05 square 900 -- lowpass 2500 fade q 0 0.05 0.04
synth rotate_clunk 0.12 sine 160 -- fade q 0 0.12 0.1 pad 0.05
mix rotate rotate_click rotate_clunk
finish rotate

# The lamp: oil poured, a match struck, the wick catching.
bubbles=()
for n in $(seq 1 9); do
  low=$(( 180 + (n * 53) % 120 ))
  synth bubble_$n 0.12 sine "$low-$(( low * 2 ))" -- fade q 0.01 0.12 0.06 pad "$(echo "($n - 1) * 0.12" | bc -l)"
  bubbles+=(bubble_$n)
done
synth pour_noise 1.2 pinknoise -- lowpass 700 fade q 0.1 1.2 0.4 vol 0.4
mix pour pour_noise "${bubbles[@]}"
finish pour
synth match 0.5 whitenoise -- highpass 1800 fade q 0 0.5 0.35 tremolo 40 50
finish match
synth ignite 1.4 brownnoise -- lowpass 1500 fade q 0.05 1.4 0.8
synth ignite_tone 1.4 sine 90-160 -- fade q 0.05 1.4 0.8 vol 0.5
mix ignite ignite ignite_tone
finish ignite reverb 40

# Camera and hints: whooshes for the close-up, a glitter and a hint chord, the puzzle solved.
synth zoom_in 0.5 pinknoise -- bandpass 900 1.5k fade q 0.3 0.5 0.15
synth zoom_tone 0.5 sine 200-600 -- fade q 0.3 0.5 0.15 vol 0.3
mix zoom_in zoom_in zoom_tone
finish zoom_in
synth zoom_out 0.5 pinknoise -- bandpass 700 1.5k fade q 0.05 0.5 0.4
finish zoom_out
for n in 1 2 3 4 5 6; do
  freq=$(echo "2637 3136 2349 3520 2794 4186" | cut -d' ' -f$n)
  synth glit_$n 0.25 pluck "$freq" -- fade q 0 0.25 0.2 pad "$(echo "($n - 1) * 0.06" | bc -l)"
done
mix sparkle glit_1 glit_2 glit_3 glit_4 glit_5 glit_6
finish sparkle reverb 60
synth hint_a 1.6 sine 523.25 -- fade q 0.2 1.6 1
synth hint_b 1.6 sine 659.25 -- fade q 0.3 1.6 1
synth hint_c 1.6 sine 1046.5 -- fade q 0.4 1.6 1 tremolo 6 30
mix hint hint_a hint_b hint_c
finish hint reverb 50
for n in 1 2 3 4; do
  freq=$(echo "523.25 659.25 783.99 1046.5" | cut -d' ' -f$n)
  synth fan_$n 1.2 pluck "$freq" -- fade q 0 1.2 0.8 pad "$(echo "($n - 1) * 0.12" | bc -l)"
done
synth fan_chord 1.6 sine 261.63 -- fade q 0.1 1.6 1 pad 0.36 vol 0.5
mix solved fan_1 fan_2 fan_3 fan_4 fan_chord
finish solved reverb 50

# Loops (named with "@" in the scripts): the sea against the quay and the hearth's fire.
synth waves 8 brownnoise -- lowpass 700 tremolo 0.25 70
synth waves_hiss 8 pinknoise -- highpass 2000 tremolo 0.25 90 vol 0.15
mix waves waves waves_hiss
finish waves
synth fire_rumble 6 brownnoise -- lowpass 500 vol 0.6
crackles=()
for n in $(seq 1 24); do
  at=$(echo "($(( (n * 7919) % 5800 ))) / 1000" | bc -l)
  synth crackle_$n 0.03 whitenoise -- highpass 1200 fade q 0 0.03 0.025 pad "$at" vol 0.$(( (n * 37) % 6 + 3 ))
  crackles+=(crackle_$n)
done
mix fire fire_rumble "${crackles[@]}"
finish fire
synth gull_1 0.25 sine 1300-1700 -- fade q 0.02 0.25 0.05
synth gull_2 0.45 sine 1700-900 -- fade q 0 0.45 0.3
chain gull gull_1 gull_2
finish gull highpass 500 reverb 30

# Volume factors the engine applies per file (effects that would otherwise stand out).
cat > "$out/volumes.cfg" <<'EOF'
; Volume factor per sound file, applied on top of the player's effects or voice volume.
waves.wav=0.45
fire.wav=0.5
hover.wav=0.35
gull.wav=0.4
click.wav=0.7
EOF
