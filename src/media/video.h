// HoVideo: a cached video (kind 4), an Ogg Theora file played by a scene element.
#pragma once

#include <cstdint>

#include "core/resource_record.h"

class HoVideo : public HoResource {
 public:
  static constexpr uint8_t kKind = kResourceVideo;

  HoVideo() { kind = kKind; }

  bool load(HoResourceCache &cache) override;
  void unload(HoResourceCache &cache) override;
};
