// KVorbisDecoder: an Ogg Vorbis file decoded from memory through vorbisfile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sound/pcm_format.h"

// The in-memory file that vorbisfile reads through its callbacks: reads copy what is left,
// seeks are clamped to the data, close does nothing (the owner frees the bytes).
struct KMemorySource {
  const uint8_t *data = nullptr;
  size_t size = 0;
  size_t position = 0;

  size_t read(void *buffer, size_t bytes);
  // whence as for fseek: 0 from the start, 1 from the position, 2 from the end.
  void seek(int64_t offset, int whence);
};

class KVorbisDecoder {
 public:
  KVorbisDecoder();
  ~KVorbisDecoder();
  KVorbisDecoder(const KVorbisDecoder &) = delete;
  KVorbisDecoder &operator=(const KVorbisDecoder &) = delete;

  // Opens the file held by data (not copied: it must outlive the decoder). Mono and stereo
  // streams at a rate the mixer accepts; false with error naming the problem otherwise.
  bool open(const uint8_t *data, size_t size, std::string &error);
  void close();
  bool isOpen() const { return open_; }

  // 16-bit PCM of the stream's channels and rate.
  const KPcmFormat &format() const { return format_; }
  double totalSeconds();
  // Up to bytes of interleaved 16-bit little-endian PCM (whole frames): the count, 0 at the
  // end of the data, -1 for a decoding error or a stream whose format changes midway.
  int32_t read(uint8_t *buffer, int32_t bytes);
  bool seekSeconds(double seconds);
  bool rewind() { return seekSeconds(0.0); }

 private:
  struct State;
  State *state_;
  KMemorySource source_;
  KPcmFormat format_;
  bool open_ = false;
};

// Decodes a whole Ogg Vorbis file into 16-bit PCM (appended to pcm, cleared first), refusing
// results above maxBytes. False with error naming the problem.
bool decodeVorbis(const uint8_t *data, size_t size, KPcmFormat &format, std::vector<uint8_t> &pcm,
                  size_t maxBytes, std::string &error);
