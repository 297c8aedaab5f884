// The device state cache: each state is compared before it is set; -1 means unknown.
#pragma once

#include <cstdint>

enum class KStateSlot : int32_t {
  Texture,        // texture bound to stage 0 (0: none)
  Filter,         // K_FILTER_*
  Wrap,           // K_WRAP_*
  BlendFactors,   // source * 16 + destination
  Blending,       // 0 off, 1 on
  WorldIdentity,  // 1 when the world transform is the identity
  Mode,           // shader mode (renderer internal)
  View,           // which view matrix is loaded (renderer internal)
  Count
};

class KStateCache {
 public:
  KStateCache() { reset(); }
  // Every state becomes unknown, so the next set reaches the device.
  void reset();
  // Records value; true when it differs from the cached one (the device must be told).
  bool update(KStateSlot slot, int64_t value);
  int64_t get(KStateSlot slot) const { return values_[static_cast<int32_t>(slot)]; }
  // Marks one state unknown.
  void forget(KStateSlot slot) { values_[static_cast<int32_t>(slot)] = -1; }

 private:
  int64_t values_[static_cast<int32_t>(KStateSlot::Count)];
};
