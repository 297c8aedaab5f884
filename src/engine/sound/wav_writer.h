// KWavWriter: 16-bit stereo PCM written to a WAV file as it is produced.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class KWavWriter {
 public:
  ~KWavWriter() { close(); }
  // Creates the file (header with placeholder sizes); false with a log line on failure.
  bool open(const char *path, uint32_t rate);
  bool isOpen() const { return file_ != nullptr; }
  void append(const int16_t *frames, uint32_t count);
  // Writes the final sizes into the header and closes the file.
  void close();

 private:
  void writeHeader(uint32_t dataBytes);

  FILE *file_ = nullptr;
  std::string path_;
  uint32_t rate_ = 0;
  uint64_t dataBytes_ = 0;
  bool failed_ = false;
};
