#!/usr/bin/env bash
# Speaks the demo game's voiced lines with espeak-ng: English into GAME/data/voice/*.wav and
# German into GAME/lang/de/data/voice/*.wav (the same names; the German version of the game
# lays lang/de/ over the game folder). Mono, 22050 Hz, 16-bit. Usage: voices.sh GAME-FOLDER
# The texts are the workbook's; keep the two in step.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# say LANGUAGE-FOLDER VOICE NAME TEXT
say() {
  local folder="$1/data/voice" voice="$2" name="$3" text="$4"
  mkdir -p "$folder"
  espeak-ng -v "$voice" -s 140 -p 42 -g 4 -w "$work/$name.wav" "$text"
  # A little warmth and room; silence trimmed from both ends.
  sox -R "$work/$name.wav" -r 22050 -c 1 -b 16 "$folder/$name.wav" \
    silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse \
    gain -6 bass 3 treble -2 reverb 15 norm -2 pad 0 0.15
}

en() { say "$game" en-gb+m3 "$1" "$2"; }
de() { say "$game/lang/de" de+m3 "$1" "$2"; }

en intro "The light is out. And the boats are still at sea."
de intro "Das Licht ist aus. Und die Boote sind noch auf See."
en arrive "I have to light the lamp again before night falls."
de arrive "Ich muss die Lampe wieder anzünden, bevor es Nacht wird."
en door_locked "Locked. Aunt Edda keeps the key in her cottage."
de door_locked "Verschlossen. Tante Edda bewahrt den Schlüssel in ihrem Häuschen auf."
en net_tangled "Something is caught in this net. I need a blade."
de net_tangled "In diesem Netz hat sich etwas verfangen. Ich brauche eine Klinge."
en cottage "Her cottage. The fire is still burning."
de cottage "Ihr Häuschen. Das Feuer brennt noch."
en logbook "Her logbook. Now I know what needs doing."
de logbook "Ihr Logbuch. Jetzt weiß ich, was zu tun ist."
en shelf "The key must be somewhere on these shelves."
de shelf "Der Schlüssel muss irgendwo in diesen Regalen sein."
en key_found "The lighthouse key!"
de key_found "Der Schlüssel zum Leuchtturm!"
en winch "The winch for the hatch has no crank."
de winch "An der Winde für die Luke fehlt die Kurbel."
en crank_done "The crank is whole again."
de crank_done "Die Kurbel ist wieder ganz."
en lamp_dry "The lamp is dry. It needs three flasks of oil."
de lamp_dry "Die Lampe ist trocken. Sie braucht drei Flaschen Öl."
en lens "The panes of the lens are turned the wrong way."
de lens "Die Scheiben der Linse sind verdreht."
en lit "The light shines again!"
de lit "Das Licht leuchtet wieder!"
en ending "Guided by the keeper's light, every boat came safely home."
de ending "Vom Licht des Leuchtturms geleitet, kamen alle Boote sicher heim."
