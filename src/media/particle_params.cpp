// The ".particles" reader: one parameter a line, selected by a capital letter, then its values.
#include "media/particle_params.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "core/line_reader.h"
#include "core/numbers.h"
#include "engine/system/system.h"

namespace {

// The longest parameter takes five values (a 4-range with its ":"); one more token shows that
// a line has values to spare.
constexpr int kMaxValues = 6;
// A file full of mistakes logs this many lines, then one saying that the rest are not shown.
constexpr int kMaxWarnings = 20;

struct Reader {
  const char *name;
  int32_t lineNumber = 0;
  int32_t warnings = 0;
  char letter = 0;
  const char *values[kMaxValues] = {};
  int32_t count = 0;  // values on the line, at most kMaxValues

  // Counts a warning; false once the file has logged its share.
  bool mayWarn() {
    if (++warnings <= kMaxWarnings) return true;
    if (warnings == kMaxWarnings + 1)
      KSystem::log("Particles: %s, line %d: further problems not shown, WARNING", name,
                   lineNumber);
    return false;
  }
};

bool isSeparator(uint8_t c) { return c <= 32 || c == 127; }

// Sign, digits and an optional fraction: what the number reader understands.
bool isNumberText(const char *text) {
  if (*text == '-') text++;
  bool digits = false, point = false;
  for (; *text; text++) {
    if (*text >= '0' && *text <= '9') {
      digits = true;
    } else if (*text == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

// Value index of the line read as a number; fallback when the line has no such value.
float number(Reader &r, int index, float fallback) {
  if (index >= r.count) return fallback;
  const char *text = r.values[index];
  float value = parseReal(text);
  if (!std::isfinite(value)) {
    if (r.mayWarn())
      KSystem::log("Particles: %s, line %d: %c value '%.40s' is out of range, read as 0, WARNING",
                   r.name, r.lineNumber, r.letter, text);
    return 0;
  }
  if (!isNumberText(text) && r.mayWarn())
    KSystem::log("Particles: %s, line %d: %c value '%.40s' is not a number, read as %g, WARNING",
                 r.name, r.lineNumber, r.letter, text, value);
  return value;
}

// The first value, which the line needs: 0 when it is missing.
float required(Reader &r) {
  if (r.count == 0 && r.mayWarn())
    KSystem::log("Particles: %s, line %d: %c without a value, read as 0, WARNING", r.name,
                 r.lineNumber, r.letter);
  return number(r, 0, 0);
}

// Values beyond those the parameter uses are ignored; the first is named.
void noMoreThan(Reader &r, int used) {
  if (r.count > used && r.mayWarn())
    KSystem::log("Particles: %s, line %d: %c ignores the extra value '%.40s', WARNING", r.name,
                 r.lineNumber, r.letter, r.values[used]);
}

bool isColon(const char *text) { return text[0] == ':' && text[1] == 0; }

// a [b] [: c [d]], each value times scale.
HoRange4 range(Reader &r, float scale) {
  HoRange4 out;
  out.startMin = required(r);
  int next = 1;
  out.startMax = out.startMin;
  if (next < r.count && !isColon(r.values[next])) out.startMax = number(r, next++, 0);
  out.endMin = out.startMin;
  out.endMax = out.startMax;
  if (next < r.count && isColon(r.values[next])) {
    next++;
    if (next < r.count) {
      out.endMin = out.endMax = number(r, next++, 0);
      if (next < r.count) out.endMax = number(r, next++, 0);
    }
  }
  noMoreThan(r, next);
  out.startMin *= scale;
  out.startMax *= scale;
  out.endMin *= scale;
  out.endMax *= scale;
  return out;
}

// a [b], b defaulting to a, each divided by 255.
HoFloatPair colour(Reader &r) {
  float a = required(r);
  float b = number(r, 1, a);
  noMoreThan(r, 2);
  return {a / 255.0f, b / 255.0f};
}

// Seconds to steps; 0 unless above 0.
int32_t positiveSteps(float seconds) { return seconds > 0 ? roundToInteger(100.0f * seconds) : 0; }

// A burst rate (bursts per second) to steps between bursts; 0 unless above 0.
int32_t burstSteps(float rate) { return rate > 0 ? roundToInteger(100.0f / rate) : 0; }

void setOption(Reader &r, HoParticleParams &p) {
  if (r.count == 0) {
    if (r.mayWarn())
      KSystem::log("Particles: %s, line %d: O without an option letter, WARNING", r.name,
                   r.lineNumber);
    return;
  }
  char letter = r.values[0][0];
  if (letter < 'A' || letter > 'Z' || r.values[0][1] != 0) {
    if (r.mayWarn())
      KSystem::log("Particles: %s, line %d: O option '%.40s' is not a letter A-Z, WARNING",
                   r.name, r.lineNumber, r.values[0]);
    return;
  }
  if (r.count < 2 && r.mayWarn())
    KSystem::log("Particles: %s, line %d: O %c without a value, read as 0, WARNING", r.name,
                 r.lineNumber, letter);
  p.options[letter - 'A'] = roundToInteger(number(r, 1, 0));
  noMoreThan(r, 2);
}

// One parameter line; false for letters that set nothing.
bool apply(Reader &r, HoParticleParams &p) {
  switch (r.letter) {
    case 'A': p.alpha = colour(r); return true;
    case 'B': p.blue = colour(r); return true;
    case 'G': p.green = colour(r); return true;
    case 'R': p.red = colour(r); return true;
    case 'C': {
      float a = number(r, 0, 0);
      p.burstSize = {a, number(r, 1, a)};
      noMoreThan(r, 2);
      return true;
    }
    case 'D': p.direction = range(r, 1); return true;
    case 'N': p.rotation = range(r, 1); return true;
    case 'S': p.spawnWidth = range(r, 1); return true;
    case 'T': p.spawnHeight = range(r, 1); return true;
    case 'V': p.speed = range(r, 0.01f); return true;
    case 'X': p.particleWidth = range(r, 1); return true;
    case 'Y': p.particleHeight = range(r, 1); return true;
    case 'E': {
      float a = required(r);
      p.burstInterval = {burstSteps(a), burstSteps(number(r, 1, a))};
      noMoreThan(r, 2);
      return true;
    }
    case 'F':
      p.fadeIn = number(r, 0, 0.2f);
      p.fadeOut = number(r, 1, 0.2f);
      noMoreThan(r, 2);
      return true;
    case 'H':
      p.spawnShape = roundToInteger(number(r, 0, 0));
      noMoreThan(r, 1);
      return true;
    case 'L': {
      float a = required(r);
      p.life = {roundToInteger(100.0f * a), roundToInteger(100.0f * number(r, 1, a))};
      noMoreThan(r, 2);
      return true;
    }
    case 'O': setOption(r, p); return true;
    case 'Q': {
      float a = required(r);
      p.startDelay = {positiveSteps(a), positiveSteps(number(r, 1, a))};
      p.emissionPeriod = roundToInteger(100.0f * number(r, 2, 1));
      p.cycleLength = roundToInteger(100.0f * number(r, 3, 0));
      noMoreThan(r, 4);
      return true;
    }
    case 'W': {
      float a = number(r, 0, 0);
      p.gravityX = a * 0.0001f;
      p.gravityY = number(r, 1, a) * 0.0001f;
      noMoreThan(r, 2);
      return true;
    }
    case 'Z':
      p.particleBudget = roundToInteger(number(r, 0, 0));
      noMoreThan(r, 1);
      return true;
    default:  // I, J, K, M, P, U
      return false;
  }
}

}  // namespace

int32_t readParticleParams(const uint8_t *data, size_t size, const char *name,
                           HoParticleParams &params) {
  if (!data) size = 0;
  // A byte-order mark from a Windows editor is not part of the first line.
  if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) data += 3, size -= 3;
  // The line reader wants a terminated text; a NUL inside the file is a control character,
  // which separates tokens like any other.
  char *text = new char[size + 1];
  for (size_t i = 0; i < size; i++) text[i] = data[i] ? static_cast<char>(data[i]) : ' ';
  text[size] = 0;
  HoLineReader lines;
  lines.adopt(text);
  Reader r;
  r.name = name ? name : "(particles)";
  auto line = std::make_unique<char[]>(HoLineReader::kLineSize);
  int32_t applied = 0;
  while (lines.nextLine()) {
    r.lineNumber = lines.lineNumber();
    std::memcpy(line.get(), lines.line(), static_cast<size_t>(lines.lineLength()) + 1);
    // Cut into tokens in place: the first selects the parameter, the others are its values.
    char *c = line.get();
    const char *first = nullptr;
    r.count = 0;
    while (*c) {
      while (*c && isSeparator(static_cast<uint8_t>(*c))) *c++ = 0;
      if (!*c) break;
      if (!first) {
        first = c;
      } else if (r.count < kMaxValues) {
        r.values[r.count++] = c;
      }
      while (*c && !isSeparator(static_cast<uint8_t>(*c))) c++;
    }
    if (!first || first[0] < 'A' || first[0] > 'Z') continue;
    r.letter = first[0];
    if (apply(r, params)) applied++;
  }
  // Nothing set leaves particles of width 0: nothing to see.
  if (applied == 0) KSystem::log("Particles: %s sets no parameter, WARNING", r.name);
  return applied;
}
