// The device state cache.
#include "engine/render/state_cache.h"

void KStateCache::reset() {
  for (int64_t &value : values_) value = -1;
}

bool KStateCache::update(KStateSlot slot, int64_t value) {
  int64_t &cached = values_[static_cast<int32_t>(slot)];
  // A value of -1 equals the unknown marker, so it never reports a change while the slot is
  // unknown.
  if (cached == value) return false;
  cached = value;
  return true;
}
