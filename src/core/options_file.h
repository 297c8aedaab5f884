// The player's "options.cfg": the options read at start-up and written at shutdown.
#pragma once

// The option slots of the game with their defaults: the five of every game, then the
// subtitles of voiced lines (on unless the player turns them off).
struct HoOptions {
  float fullscreen = 1.0f;
  float hardwareCursor = 0.0f;
  float musicVolume = 0.75f;
  float soundVolume = 0.75f;
  float voiceVolume = 0.75f;
  float subtitles = 1.0f;
};

// Applies every known key of the file; a missing file leaves the options as they are.
void readOptions(const char *path, HoOptions &options);
// Parses the text of an options file (NUL-terminated) into options.
void readOptionsFromText(const char *text, HoOptions &options);
// Writes one line per option; never leaves a damaged file behind (written beside it, then
// renamed over it). False when it could not be written.
bool writeOptions(const char *path, const HoOptions &options);
