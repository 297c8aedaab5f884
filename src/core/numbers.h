// Small numeric rules shared by the whole game: integer readings, time in steps, sine tables.
#pragma once

#include <cstdint>

// Round half away from zero, then truncate (the game's reading of a number as an integer).
// Values beyond the 32-bit range saturate and NaN reads as 0, so data cannot make the
// conversion undefined.
inline int32_t roundToInteger(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int32_t>(value > 0 ? value + 0.5 : value - 0.5);
}

// Durations given in seconds become whole 10 ms update steps.
inline int32_t secondsToSteps(double seconds) { return roundToInteger(seconds * 100.0); }

// Sine and cosine of angles in degrees through 65536-entry tables.
namespace trig {
constexpr int kTableSize = 65536;
constexpr float kIndexPerDegree = 182.04445f;
const float *sineTable();
const float *cosineTable();
// Angles whose table position is beyond the 32-bit range (or NaN) read as index 0, as the
// processor's own conversion gives them, instead of an undefined conversion.
inline uint16_t indexOfDegrees(float degrees) {
  float steps = degrees * kIndexPerDegree;
  if (!(steps > -2147483648.0f && steps < 2147483648.0f)) return 0;
  return static_cast<uint16_t>(static_cast<int32_t>(steps));
}
inline float sinDegrees(float degrees) { return sineTable()[indexOfDegrees(degrees)]; }
inline float cosDegrees(float degrees) { return cosineTable()[indexOfDegrees(degrees)]; }
}  // namespace trig
