// KVideoDataSource: where a clip reads its Ogg file from; the game supplies one per clip.
#pragma once

#include <cstdint>

// Called by the video worker thread (and, when opening, by the thread that creates the clip);
// one source belongs to one clip.
class KVideoDataSource {
 public:
  virtual ~KVideoDataSource() = default;
  // Bytes read into buffer (0 at the end or on failure).
  virtual int32_t read(void *buffer, int32_t bytes) = 0;
  // Names the source in log lines.
  virtual const char *getDescription() = 0;
  // From the start of the file.
  virtual void seek(uint64_t offset) = 0;
  virtual uint64_t getSize() = 0;
  virtual uint64_t tell() = 0;
};

// A source over bytes in memory (not copied), for tests and tools.
class KVideoMemorySource : public KVideoDataSource {
 public:
  KVideoMemorySource(const uint8_t *data, uint64_t size) : data_(data), size_(size) {}
  int32_t read(void *buffer, int32_t bytes) override;
  const char *getDescription() override { return "memory"; }
  void seek(uint64_t offset) override { position_ = offset < size_ ? offset : size_; }
  uint64_t getSize() override { return size_; }
  uint64_t tell() override { return position_; }

 private:
  const uint8_t *data_;
  uint64_t size_;
  uint64_t position_ = 0;
};
