// Reading and writing "options.cfg".
#include "core/options_file.h"

#include <charconv>
#include <cstring>
#include <string>

#include "core/line_reader.h"
#include "core/numbers.h"
#include "engine/files/resource.h"
#include "engine/system/atomic_file.h"
#include "engine/system/system.h"

namespace {

// Negative values give 0, 0 and 1 stay as they are, and 2 or more give 1.
float clampFlag(int32_t value) { return value < 0 ? 0.0f : (value >= 2 ? 1.0f : static_cast<float>(value)); }
float clampVolume(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

// Lines without '=' and unknown keys change nothing. The key is compared exactly as written, so "
// music" does not match.
void applyLine(const char *line, HoOptions &options) {
  const char *equals = std::strchr(line, '=');
  if (!equals) return;
  std::string key(line, equals - line);
  const char *value = equals + 1;
  // Each key is tested on its own, and when a key repeats in the file the last line wins.
  if (key == "fullscreen") options.fullscreen = clampFlag(parseInteger(value));
  if (key == "hardware_cursor") options.hardwareCursor = clampFlag(parseInteger(value));
  if (key == "music") options.musicVolume = clampVolume(parseReal(value));
  if (key == "sfx") options.soundVolume = clampVolume(parseReal(value));
  if (key == "voice") options.voiceVolume = clampVolume(parseReal(value));
  if (key == "subtitles") options.subtitles = clampFlag(parseInteger(value));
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
  // When the file cannot be loaded, the options keep their current values.
  if (!KResource::loadFile(path, &buffer, &size)) return;
  HoLineReader reader;
  // The reader takes ownership of the loaded buffer.
  reader.adopt(buffer);
  while (reader.nextLine()) applyLine(reader.line(), options);
}

namespace {

void appendLine(std::string &text, const char *key, int32_t value) {
  text += key;
  text += '=';
  text += std::to_string(value);
  text += '\n';
}

void appendLine(std::string &text, const char *key, float value) {
  char digits[64];
  // Writes fixed notation with three decimals, so 0.75 becomes "0.750".
  auto result = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                              std::chars_format::fixed, 3);
  text += key;
  text += '=';
  text.append(digits, result.ptr);
  text += '\n';
}

}  // namespace

bool writeOptions(const char *path, const HoOptions &options) {
  std::string text;
  // Flags are rounded half away from zero, so 0.5 is written as 1.
  appendLine(text, "fullscreen", roundToInteger(options.fullscreen));
  appendLine(text, "hardware_cursor", roundToInteger(options.hardwareCursor));
  appendLine(text, "music", options.musicVolume);
  appendLine(text, "sfx", options.soundVolume);
  appendLine(text, "voice", options.voiceVolume);
  appendLine(text, "subtitles", roundToInteger(options.subtitles));
  // The path is resolved under the data path here, while readOptions passes its path to loadFile
  // as given.
  return writeFileAtomically(KSystem::makeDataPath(path), text.data(), text.size());
}
