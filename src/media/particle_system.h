// HoParticleSystem: a cached particle effect (kind 2) read from a ".particles" file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/resource_record.h"
#include "media/particle_params.h"

class HoParticleSystem : public HoResource {
 public:
  static constexpr uint8_t kKind = kResourceParticleSystem;

  HoParticleSystem() { kind = kKind; }

  void setUp(HoResourceCache &cache) override;
  // Reads the file at loadPath over the current settings; false (logged) when it is missing.
  bool load(HoResourceCache &cache) override;
  // The settings stay: a later load applies its lines over them, as the first one did over
  // the defaults.
  void unload(HoResourceCache &cache) override;
  bool hasPayload() const override { return loaded_; }

  // The lines of a particles file already in memory, applied over the current settings.
  void loadFromMemory(const uint8_t *data, size_t size);

  HoParticleParams params;

 private:
  bool loaded_ = false;
};
