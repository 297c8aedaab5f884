// HoTheoraVanduDataSource: a video file read through the resource layer (so videos may sit in
// data.pak), as the data source of one clip of the video kit.
#pragma once

#include <cstdint>
#include <string>

#include "engine/video/video_data_source.h"

class KResourceFile;

class HoTheoraVanduDataSource : public KVideoDataSource {
 public:
  // path is the owning video's path, not copied (the record outlives its source).
  explicit HoTheoraVanduDataSource(const char *path) : path_(path), name_(path ? path : "") {}
  ~HoTheoraVanduDataSource() override;

  // Opens the file at the data path of path and takes its size; false when it cannot be opened.
  bool open();
  // The bytes the position moved on (a read cut short by the end of the file still counts);
  // 0 without a file.
  int32_t read(void *buffer, int32_t bytes) override;
  const char *getDescription() override { return name_.c_str(); }
  void seek(uint64_t offset) override;
  uint64_t getSize() override { return size_; }
  uint64_t tell() override;

 private:
  KResourceFile *file_ = nullptr;
  const char *path_;
  std::string name_;
  uint32_t size_ = 0;
};
