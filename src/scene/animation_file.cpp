// The ".anim" reader: one frame number a line, at most 64.
#include "scene/animation_file.h"

#include "core/line_reader.h"
#include "engine/files/resource.h"
#include "engine/system/system.h"

namespace {

// A file of mistakes logs this many lines, then one saying that the rest are not shown.
constexpr int kMaxWarnings = 20;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// An optional "-" and decimal digits up to the end of the number.
bool isFrameNumber(const char *text) {
  if (*text == '-') text++;
  if (static_cast<signed char>(*text) <= 32) return false;
  for (; static_cast<signed char>(*text) > 32; text++) {
    if (*text < '0' || *text > '9') return false;
  }
  return true;
}

}  // namespace

int32_t readAnimationFile(const uint8_t *data, size_t size, const char *name,
                          HoFrameSequence &sequence) {
  sequence.length = 0;
  if (!data) size = 0;
  if (!name) name = "(animation)";
  // A byte-order mark from a Windows editor is not part of the first frame number.
  if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) data += 3, size -= 3;
  // A NUL inside the file ends its line's number like any character below "!".
  char *text = new char[size + 1];
  for (size_t i = 0; i < size; i++) text[i] = data[i] ? static_cast<char>(data[i]) : ' ';
  text[size] = 0;
  HoLineReader lines;
  lines.adopt(text);
  int warnings = 0;
  while (lines.nextLine()) {
    const char *line = lines.line();
    while (isBlank(*line)) line++;
    if (!*line) continue;
    if (sequence.length == kMaxFrameSequence) {
      KSystem::log("Animation: %s, line %d: more than %d frames, the rest are ignored, WARNING",
                   name, lines.lineNumber(), kMaxFrameSequence);
      break;
    }
    int32_t frame = parseInteger(line);
    if (!isFrameNumber(line)) {
      if (++warnings <= kMaxWarnings) {
        int length = 0;
        while (line[length] && !isBlank(line[length]) && length < 40) length++;
        KSystem::log("Animation: %s, line %d: '%.*s' is not a frame number, read as %d, WARNING",
                     name, lines.lineNumber(), length, line, frame);
      } else if (warnings == kMaxWarnings + 1) {
        KSystem::log("Animation: %s, line %d: further problems not shown, WARNING", name,
                     lines.lineNumber());
      }
    }
    sequence.frames[sequence.length++] = frame;
  }
  return sequence.length;
}

int32_t loadAnimationFile(const char *path, HoFrameSequence &sequence) {
  sequence.length = 0;
  char *buffer = nullptr;
  uint32_t size = 0;
  if (!path || !KResource::loadFile(KSystem::makeDataPath(path), &buffer, &size)) return 0;
  int32_t length = readAnimationFile(reinterpret_cast<const uint8_t *>(buffer), size, path, sequence);
  delete[] buffer;
  return length;
}
