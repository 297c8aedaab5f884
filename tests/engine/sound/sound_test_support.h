// Helpers of the sound tests: fixture bytes, generated signals, measurements, and capturing
// what the mixer plays on the virtual clock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sound_test {

std::string fixturePath(const std::string &name);
std::vector<uint8_t> readFixture(const std::string &name);
std::vector<uint8_t> readFile(const std::string &path);

// Interleaved 16-bit frames of a sine wave.
std::vector<int16_t> sine(double frequency, double amplitude, uint32_t rate, int32_t channels, size_t frames);
// One channel of interleaved frames, as doubles.
std::vector<double> channel(const std::vector<int16_t> &frames, int32_t channels, int32_t which);
double rms(const std::vector<double> &signal, size_t from, size_t to);
// The amplitude of the frequency component of signal[from, to) (Goertzel), for a tone of
// amplitude A about A.
double toneAmplitude(const std::vector<double> &signal, double frequency, uint32_t rate, size_t from, size_t to);

// A temporary folder removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string &path() const { return path_; }

 private:
  std::string path_;
};

// Stereo frames of a 16-bit stereo WAV file written by the engine's capture (empty when the
// file is not one).
std::vector<int16_t> readCapture(const std::string &path, uint32_t *rate = nullptr);

}  // namespace sound_test
