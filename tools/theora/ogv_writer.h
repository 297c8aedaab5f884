// OgvWriter: Theora pictures and Vorbis sound encoded and interleaved into an Ogg file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct OgvSettings {
  int32_t width = 0, height = 0;   // the picture
  int32_t fpsNumerator = 30, fpsDenominator = 1;
  int32_t quality = 48;            // Theora quality, 0 to 63
  int32_t soundChannels = 0;       // 0: no sound
  int32_t soundRate = 0;
  float soundQuality = 0.4f;       // Vorbis quality, -0.1 to 1
};

class OgvWriter {
 public:
  explicit OgvWriter(const OgvSettings &settings);
  ~OgvWriter();
  OgvWriter(const OgvWriter &) = delete;
  OgvWriter &operator=(const OgvWriter &) = delete;

  bool ok() const { return error_.empty(); }
  const std::string &error() const { return error_; }
  // One picture of width x height pixels in the picture layout (alpha 24-31, red 16-23,
  // green 8-15, blue 0-7); alpha is ignored. The last picture must say so.
  void addFrame(const uint32_t *pixels, bool last);
  // Interleaved 16-bit frames of the sound.
  void addSound(const int16_t *frames, size_t count);
  // Ends both streams and writes the file (pages in time order); false with error set.
  bool finish(const std::string &path);

 private:
  struct State;
  struct TimedPage {
    double time;
    int stream;  // 0 video, 1 sound: the order between equal times
    std::vector<uint8_t> bytes;
  };
  void takePages(int stream, bool flush, bool headers);
  void encodeSound(bool last);

  OgvSettings settings_;
  State *state_;
  std::string error_;
  std::vector<uint8_t> headers_[2];     // the header pages of each stream after the first
  std::vector<uint8_t> firstPages_[2];  // the opening page of each stream
  std::vector<TimedPage> pages_;
  int64_t framesAdded_ = 0;
  double lastTime_[2] = {0.0, 0.0};
};
