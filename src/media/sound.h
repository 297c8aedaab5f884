// HoSound: a cached sound effect, voice or music (kind 3): the path conventions that make a
// looping, voice, streamed or multi-variant sound, and the load and unload of its payload.
#pragma once

#include <cstdint>

#include "core/ho_array.h"
#include "core/resource_record.h"

class KSound;
struct HoConfigEntry;
struct HoElement;

class HoSound : public HoResource {
 public:
  static constexpr uint8_t kKind = kResourceSound;

  HoSound() { kind = kKind; }

  // A sound with variants is loaded on every acquire (each variant by its own policy).
  HoLoadPolicy loadPolicy() const override {
    return variants.count() > 0 ? HoLoadPolicy::kAlways : HoLoadPolicy::kWhenChanged;
  }
  bool load(HoResourceCache &cache) override;
  void unload(HoResourceCache &cache) override;
  void releasePayload() override;
  // Every "@" leaves the load path and sets loop, every "!" sets voice; ".ogg" streams; the
  // volume entry is the file name's; ":N" (N 1 to 9) makes N variants "%.2d" (not acquired).
  void setUp(HoResourceCache &cache) override;
  bool hasPayload() const override { return sound != nullptr; }

  KSound *sound = nullptr;
  uint8_t loop = 0;
  uint8_t stream = 0;
  uint8_t voice = 0;
  float volume = 1.0f;  // the last volume asked for
  uint8_t ignoreFade = 0;
  const HoConfigEntry *volumeEntry = nullptr;  // of "data/sounds/volumes.cfg", or null
  HoElement *hoverOwner = nullptr;
  HoArray<HoSound> variants;
  int32_t lastVariant = -1;
};
