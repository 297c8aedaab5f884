// KOggDecoder: the first Theora stream and the first Vorbis stream of an Ogg file, read through
// a data source and decoded packet by packet, each stream at its own pace.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/video/yuv_convert.h"

class KVideoDataSource;

class KOggDecoder {
 public:
  KOggDecoder();
  ~KOggDecoder();
  KOggDecoder(const KOggDecoder &) = delete;
  KOggDecoder &operator=(const KOggDecoder &) = delete;

  // Reads from the source's current position up to the first data packets; false with error
  // naming the problem (no Theora stream, damaged headers, a picture too large).
  bool open(KVideoDataSource *source, std::string &error);
  void close();
  // Reads the file again from its start (loops).
  bool restart(std::string &error);

  // The displayed picture: its size and place in the coded frame, and the frame rate.
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  double framesPerSecond() const { return framesPerSecond_; }
  // Vorbis sound: 0 channels when the file has none (or has a kind the mixer cannot take).
  int32_t audioChannels() const { return audioChannels_; }
  int32_t audioRate() const { return audioRate_; }

  // The next picture and its frame number (counted from 0 at the start of the file); false at
  // the end of the video. The planes stay valid until the next call.
  bool decodeFrame(KYuvPlanes &planes, int32_t &x0, int32_t &y0, int64_t &number);
  // The sound of the next audio packets, appended to out as interleaved 16-bit frames; false
  // at the end of the sound.
  bool decodeAudio(std::vector<int16_t> &out);
  bool videoEnded() const { return videoEnded_; }
  bool audioEnded() const { return audioEnded_; }

 private:
  struct State;
  bool readPage();
  bool nextPacket(bool video, void *packet);
  bool readHeaders(std::string &error);
  void route();

  State *state_;
  KVideoDataSource *source_ = nullptr;
  int32_t width_ = 0, height_ = 0, pictureX_ = 0, pictureY_ = 0;
  double framesPerSecond_ = 0.0;
  int32_t audioChannels_ = 0, audioRate_ = 0;
  bool videoEnded_ = false, audioEnded_ = false, sourceEnded_ = false;
  int64_t frameCounter_ = 0;
};
