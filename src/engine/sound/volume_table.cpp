// The volume and pan tables, built once.
#include "engine/sound/volume_table.h"

#include <algorithm>
#include <cmath>

namespace {

// Each entry i from 1 to 99 lowers the volume by one decibel for every factor of 0.92 in i / 100;
// for example, i = 92 gives -100, and i = 50 gives 100 × ln 0.5 / ln(1 / 0.92) ≈ -831.
struct Tables {
  int32_t volume[100];
  Tables() {
    volume[0] = kSilentHundredths;
    for (int i = 1; i < 100; i++) {
      double entry = 100.0 * std::log(i / 100.0) / std::log(1.0 / 0.92);
      // The cast truncates toward zero, so -831.3 becomes -831; the smallest entry, i = 1, comes
      // to about -5523.
      volume[i] = std::max(kSilentHundredths, static_cast<int32_t>(entry));
    }
  }
};

const Tables &tables() {
  // A function-local static is built once, on the first call, and C++ makes that first build
  // thread-safe.
  static const Tables t;
  return t;
}

}  // namespace

int32_t volumeHundredths(int32_t volume) { return tables().volume[std::clamp(volume, 0, 99)]; }

int32_t panHundredths(int32_t pan) {
  pan = std::clamp(pan, -100, 100);
  if (pan == 0) return 0;
  // The far side drops by the volume entry of what is left of 100; for example, pan 30 reads entry
  // 70, about -427, and ±100 reads entry 0, which is -10000.
  int32_t magnitude = volumeHundredths(100 - std::abs(pan));
  // The sign picks the side: pan 30 (right) returns +427, which lowers the left.
  return pan < 0 ? magnitude : -magnitude;
}

float gainOfHundredths(int32_t hundredths) {
  if (hundredths <= kSilentHundredths) return 0.0f;
  // Dividing hundredths by 2000 turns them into decibels over 20; for example, -600 gives 10^-0.3
  // ≈ 0.501.
  return static_cast<float>(std::pow(10.0, hundredths / 2000.0));
}
