// Reading and writing "options.cfg".
#include "core/options_file.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/line_reader.h"
#include "core/numbers.h"
#include "engine/files/resource.h"
#include "engine/system/atomic_file.h"
#include "engine/system/system.h"

namespace {

float clampFlag(int32_t value) { return value < 0 ? 0.0f : (value >= 2 ? 1.0f : static_cast<float>(value)); }
float clampVolume(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

void applyLine(const char *line, HoOptions &options) {
  const char *equals = std::strchr(line, '=');
  if (!equals) return;
  std::string key(line, equals - line);
  const char *value = equals + 1;
  if (key == "fullscreen") options.fullscreen = clampFlag(parseInteger(value));
  if (key == "hardware_cursor") options.hardwareCursor = clampFlag(parseInteger(value));
  if (key == "music") options.musicVolume = clampVolume(parseReal(value));
  if (key == "sfx") options.soundVolume = clampVolume(parseReal(value));
  if (key == "voice") options.voiceVolume = clampVolume(parseReal(value));
}

}  // namespace

void readOptionsFromText(const char *text, HoOptions &options) {
  HoLineReader reader;
  reader.open(text);
  while (reader.nextLine()) applyLine(reader.line(), options);
}

void readOptions(const char *path, HoOptions &options) {
  char *buffer = nullptr;
  uint32_t size = 0;
  if (!KResource::loadFile(path, &buffer, &size)) return;
  HoLineReader reader;
  reader.adopt(buffer);
  while (reader.nextLine()) applyLine(reader.line(), options);
}

bool writeOptions(const char *path, const HoOptions &options) {
  char text[256];
  int length = snprintf(text, sizeof text,
                        "fullscreen=%d\nhardware_cursor=%d\nmusic=%.3f\nsfx=%.3f\nvoice=%.3f\n",
                        roundToInteger(options.fullscreen), roundToInteger(options.hardwareCursor),
                        options.musicVolume, options.soundVolume, options.voiceVolume);
  return writeFileAtomically(KSystem::makeDataPath(path), text, length);
}
