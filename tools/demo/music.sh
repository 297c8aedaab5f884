#!/usr/bin/env bash
# Makes the demo game's music with sox and oggenc: short looping pieces of chords, arpeggios
# and a bass line, GAME/data/music/*.ogg (Ogg Vorbis, 22050 Hz stereo, quality 0), and the
# bonus soundtrack GAME/CE/soundtrack/ (two of them again). Usage: music.sh GAME-FOLDER
set -euo pipefail
game="$1"
out="$game/data/music"
mkdir -p "$out" "$game/CE/soundtrack"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fmt=(-r 22050 -c 1 -b 16)
hz() { awk -v m="$1" 'BEGIN { printf "%.2f", 440 * 2 ^ ((m - 69) / 12) }'; }
sum() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a * b }'; }

# note FILE WAVE MIDI SECONDS GAIN ATTACK RELEASE: one note with its envelope.
note() {
  sox -R -n "${fmt[@]}" "$1" synth "$4" "$2" "$(hz "$3")" fade q "$6" "$4" "$7" vol "$5"
}

# track NAME BPM BEATS-PER-BAR ARP-NOTES-PER-BEAT PAD-WAVE "CHORDS" [BELL-NOTES]
# CHORDS: bars separated by "|", each three MIDI notes (root position, low octave).
# BELL-NOTES: optional melody, one MIDI note (or "-" for a rest) per beat.
track() {
  local name="$1" bpm="$2" beats="$3" division="$4" wave="$5" chords="$6" bells="${7:-}"
  local beat bar step dir="$work/$name"
  beat=$(awk -v b="$bpm" 'BEGIN { printf "%.4f", 60 / b }')
  bar=$(sum "$beat" "$beats")
  step=$(awk -v b="$beat" -v d="$division" 'BEGIN { printf "%.4f", b / d }')
  mkdir -p "$dir"
  local pads=() arps=() basses=() index=0
  IFS='|' read -ra bars <<<"$chords"
  for chord in "${bars[@]}"; do
    read -ra n <<<"$chord"
    local i=$(printf %02d $index)
    # Pad: the chord held an octave up, slow in and out.
    for k in 0 1 2; do note "$dir/pad_${i}_$k.wav" "$wave" $(( n[k] + 12 )) "$bar" 0.16 0.25 0.4; done
    sox -R -m "$dir"/pad_${i}_*.wav "$dir/pad_$i.wav"
    pads+=("$dir/pad_$i.wav")
    # Bass: the root, plucked, once a bar.
    note "$dir/bass_$i.wav" pluck $(( n[0] - 12 )) "$bar" 0.55 0.005 0.6
    basses+=("$dir/bass_$i.wav")
    # Arpeggio: up and down the chord two octaves up.
    local pattern=( "${n[0]}" "${n[1]}" "${n[2]}" $(( n[0] + 12 )) "${n[2]}" "${n[1]}" )
    local count=$(( beats * division ))
    for (( s = 0; s < count; s++ )); do
      local m=$(( pattern[s % 6] + 12 ))
      note "$dir/arp_${i}_$(printf %02d $s).wav" pluck "$m" "$step" 0.3 0.003 "$(sum "$step" 0.5)"
    done
    sox -R "$dir"/arp_${i}_*.wav "$dir/arp_$i.wav"
    arps+=("$dir/arp_$i.wav")
    index=$(( index + 1 ))
  done
  sox -R "${pads[@]}" "$dir/pads.wav"
  sox -R "${basses[@]}" "$dir/basses.wav"
  sox -R "${arps[@]}" "$dir/arps.wav"
  local layers=("$dir/pads.wav" "$dir/basses.wav" "$dir/arps.wav")
  if [ -n "$bells" ]; then
    local parts=() b=0
    for m in $bells; do
      local f="$dir/bell_$(printf %03d $b).wav"
      if [ "$m" = "-" ]; then
        sox -R -n "${fmt[@]}" "$f" trim 0 "$beat"
      else
        note "$f" sine $(( m + 12 )) "$beat" 0.28 0.01 "$(sum "$beat" 0.8)"
      fi
      parts+=("$f")
      b=$(( b + 1 ))
    done
    sox -R "${parts[@]}" "$dir/bells.wav"
    layers+=("$dir/bells.wav")
  fi
  local length
  length=$(sum "$bar" "${#bars[@]}")
  # Stereo room, then cut back to whole bars so the piece loops on the beat.
  sox -R -m "${layers[@]}" -c 2 "$dir/mix.wav" remix 1 1 reverb 45 50 80 trim 0 "$length" norm -3
  # A fixed stream serial number keeps the files the same from run to run.
  oggenc -Q -q 0 --serial 1 -o "$out/$name.ogg" "$dir/mix.wav"
}

# Main menu: calm, A minor.
track menu 76 4 2 sine "57 60 64|53 57 60|48 52 55|55 59 62|57 60 64|53 57 60|55 59 62|52 56 59" \
  "76 - 72 - 74 72 71 - 72 - 69 - 71 - 68 - 76 - 72 - 74 72 71 - 72 - 74 - 71 - - -"
# Harbour: open, D major, slow.
track harbour 66 4 1 triangle "50 54 57|55 59 62|50 54 57|57 61 64|59 62 66|55 59 62|57 61 64|50 54 57" \
  "78 - 76 - 74 - - - 79 - 78 - 76 - - - 78 - 81 - 83 - 81 - 79 - 78 - 76 - - -"
# Cottage: a warm waltz in G.
track cottage 96 3 2 sine "55 59 62|48 52 55|50 54 57|55 59 62|52 55 59|48 52 55|50 54 57|55 59 62|52 55 59|48 52 55|55 59 62|50 54 57|52 55 59|48 52 55|50 54 57|55 59 62"
# The search: light and quick, E minor.
track search 112 4 2 triangle "52 55 59|48 52 55|55 59 62|50 54 57|52 55 59|45 48 52|47 51 54|52 55 59|45 48 52|52 55 59|48 52 55|50 54 57|45 48 52|48 52 55|47 51 54|52 55 59"
# Tower and lamp room: slow and mysterious, D minor.
track tower 58 4 1 sine "50 53 57|46 50 53|43 46 50|45 49 52|50 53 57|46 50 53|48 52 55|45 49 52" \
  "74 - - - 77 - - - 74 - 72 - 73 - - - 74 - - - 77 - 79 - 76 - - - 73 - - -"
# Ending: C major, rising.
track ending 80 4 2 sine "48 52 55|43 47 50|45 48 52|41 45 48|48 52 55|43 47 50|41 45 48|48 52 55" \
  "76 - 79 - 81 79 76 - 74 - 76 74 72 - - - 76 - 79 - 84 - 83 81 79 - 77 - 76 - - -"

cp "$out/menu.ogg" "$game/CE/soundtrack/01_the_keepers_light.ogg"
cp "$out/ending.ogg" "$game/CE/soundtrack/02_safe_home.ogg"
