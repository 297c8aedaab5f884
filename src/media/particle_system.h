// HoParticleSystem: a cached particle effect (kind 2) read from a ".particles" file.
#pragma once

#include <cstdint>

#include "core/resource_record.h"

class HoParticleSystem : public HoResource {
 public:
  static constexpr uint8_t kKind = kResourceParticleSystem;

  HoParticleSystem() { kind = kKind; }

  bool load(HoResourceCache &cache) override;
  void unload(HoResourceCache &cache) override;
};
