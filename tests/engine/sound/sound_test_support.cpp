// Helpers of the sound tests.
#include "engine/sound/sound_test_support.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace sound_test {

// The fixture root comes from the LUMENFALL_FIXTURES macro fixed at build time; no check is made
// that the named file exists.
std::string fixturePath(const std::string &name) { return std::string(LUMENFALL_FIXTURES) + "/sound/" + name; }

// The whole file is read through stream-buffer iterators, so a path that cannot be opened yields
// an empty vector rather than an error.
std::vector<uint8_t> readFile(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> readFixture(const std::string &name) { return readFile(fixturePath(name)); }

// Frame i holds round(amplitude · sin(2π · frequency · i / rate)), copied into every channel; for
// a frequency of rate/4, frame 1 is the full amplitude.
std::vector<int16_t> sine(double frequency, double amplitude, uint32_t rate, int32_t channels, size_t frames) {
  std::vector<int16_t> out(frames * channels);
  for (size_t i = 0; i < frames; i++) {
    double v = amplitude * std::sin(2.0 * M_PI * frequency * static_cast<double>(i) / rate);
    for (int32_t c = 0; c < channels; c++) out[i * channels + c] = static_cast<int16_t>(std::lround(v));
  }
  return out;
}

// Every channels-th sample is taken from offset which, and a trailing partial frame is dropped by
// the integer division.
std::vector<double> channel(const std::vector<int16_t> &frames, int32_t channels, int32_t which) {
  std::vector<double> out(frames.size() / channels);
  for (size_t i = 0; i < out.size(); i++) out[i] = frames[i * channels + which];
  return out;
}

double rms(const std::vector<double> &signal, size_t from, size_t to) {
  // An empty or reversed range gives 0 instead of dividing by zero.
  if (to <= from) return 0.0;
  double sum = 0.0;
  for (size_t i = from; i < to; i++) sum += signal[i] * signal[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

// Goertzel recurrence: after the window, s1² + s2² − 2cos(w)·s1·s2 is the squared magnitude of the
// DFT bin at frequency, and 2·√power / N rescales it so a tone of amplitude A reads close to A;
// callers pass a non-empty range.
double toneAmplitude(const std::vector<double> &signal, double frequency, uint32_t rate, size_t from, size_t to) {
  double w = 2.0 * M_PI * frequency / rate, coefficient = 2.0 * std::cos(w);
  double s1 = 0.0, s2 = 0.0;
  for (size_t i = from; i < to; i++) {
    double s0 = signal[i] + coefficient * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  // Rounding can push the power slightly below zero, hence the clamp before the square root.
  double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
  return 2.0 * std::sqrt(std::max(0.0, power)) / static_cast<double>(to - from);
}

TempFolder::TempFolder() {
  // mkdtemp replaces the XXXXXX in place and creates the folder; on failure path_ stays empty.
  char folder[] = "/tmp/lumenfall-sound-XXXXXX";
  if (mkdtemp(folder)) path_ = folder;
}

TempFolder::~TempFolder() {
  // The folder is removed through the shell only when it was created.
  if (!path_.empty() && std::system(("rm -rf " + path_).c_str()) != 0) path_.clear();
}

// Only the canonical 44-byte header is accepted: "RIFF" at 0, sample rate at 24, "data" at 36 and
// its length at 40, read in host byte order; any mismatch, or a length beyond the file, gives an
// empty result.
std::vector<int16_t> readCapture(const std::string &path, uint32_t *rate) {
  std::vector<uint8_t> bytes = readFile(path);
  if (bytes.size() < 44 || memcmp(bytes.data(), "RIFF", 4) != 0 || memcmp(bytes.data() + 36, "data", 4) != 0) {
    return {};
  }
  uint32_t length;
  memcpy(&length, bytes.data() + 40, 4);
  if (rate) memcpy(rate, bytes.data() + 24, 4);
  if (length > bytes.size() - 44) return {};
  std::vector<int16_t> frames(length / 2);
  memcpy(frames.data(), bytes.data() + 44, frames.size() * 2);
  return frames;
}

}  // namespace sound_test
