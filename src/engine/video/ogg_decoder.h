// KOggDecoder: one stream of an Ogg Theora file — its pictures or its Vorbis sound — read
// through a data source at a position of its own, so that a clip's pictures and sound are each
// read at their own pace (and start over on their own in a loop).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/video/yuv_convert.h"

class KVideoDataSource;

enum class KOggStream { kPictures, kSound };

class KOggDecoder {
 public:
  KOggDecoder();
  ~KOggDecoder();
  KOggDecoder(const KOggDecoder &) = delete;
  KOggDecoder &operator=(const KOggDecoder &) = delete;

  // Reads the headers from the start of the file; false with error naming the problem (no
  // Theora stream, damaged headers, a picture too large). A sound decoder of a file without
  // sound that the mixer can play opens with no sound (soundChannels 0).
  bool open(KVideoDataSource *source, KOggStream stream, std::string &error);
  void close();
  // Reads the file again from its start (loops).
  bool restart(std::string &error);

  // The displayed picture: its size and place in the coded frame, and the frame rate.
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  double framesPerSecond() const { return framesPerSecond_; }
  // Vorbis sound: 0 channels when the file has none (or one of a kind the mixer cannot take).
  int32_t soundChannels() const { return soundChannels_; }
  int32_t soundRate() const { return soundRate_; }

  // The next picture and its frame number (counted from 0 at the start of the file); false at
  // the end of the pictures. The planes stay valid until the next call.
  bool decodeFrame(KYuvPlanes &planes, int32_t &x0, int32_t &y0, int64_t &number);
  // The sound of the next packets, appended to out as interleaved 16-bit frames; false at the
  // end of the sound (the padding of its last block left out).
  bool decodeSound(std::vector<int16_t> &out);
  bool ended() const { return ended_; }
  // Once the decoder has ended (the whole file read): the length of one pass through the file,
  // the longer of its pictures and its sound, in seconds.
  double passSeconds() const;

 private:
  struct State;
  bool readPage();
  bool nextPacket(void *packet);
  bool readHeaders(std::string &error);
  bool setUp(KOggStream stream, std::string &error);
  void notePage();

  State *state_;
  KVideoDataSource *source_ = nullptr;
  KOggStream stream_ = KOggStream::kPictures;
  uint64_t position_ = 0;  // in the source, of the next read
  int32_t width_ = 0, height_ = 0, pictureX_ = 0, pictureY_ = 0;
  double framesPerSecond_ = 0.0;
  int32_t soundChannels_ = 0, soundRate_ = 0;
  bool ended_ = false, sourceEnded_ = false;
  int64_t frameCounter_ = 0;
};
