// The sine and cosine tables, filled before main.
#include <cmath>

#include "core/numbers.h"

namespace {

struct Tables {
  float sine[trig::kTableSize];
  float cosine[trig::kTableSize];
  Tables() {
    for (int i = 0; i < trig::kTableSize; i++) {
      // Entry i holds angle i × 2π / kTableSize, so the table spans one full turn. Values are
      // computed in double, then narrowed to float.
      double angle = i * (2.0 * M_PI / trig::kTableSize);
      sine[i] = static_cast<float>(std::sin(angle));
      cosine[i] = static_cast<float>(std::cos(angle));
    }
  }
};

// The tables are built on the first call to either accessor and stay constant afterwards.
const Tables &tables() {
  static const Tables t;
  return t;
}

}  // namespace

const float *trig::sineTable() { return tables().sine; }
const float *trig::cosineTable() { return tables().cosine; }
