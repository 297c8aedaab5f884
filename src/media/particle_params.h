// HoParticleParams: the settings of one particle effect, and the reader of ".particles" files.
#pragma once

#include <cstddef>
#include <cstdint>

// A range at the start of the emission (or of a particle's life) and one at its end; a value is
// drawn from each with the same random number and the two are blended.
struct HoRange4 {
  float startMin = 0, startMax = 0, endMin = 0, endMax = 0;
};

struct HoIntPair {
  int32_t first = 0, second = 0;
};

struct HoFloatPair {
  float first = 0, second = 0;
};

// Option letters of the O line that change anything.
constexpr int kParticleOptionSquare = 'A' - 'A';       // height follows width
constexpr int kParticleOptionPlaceInWorld = 'B' - 'A'; // particles stay where they were born
constexpr int kParticleOptionElementAlpha = 'I' - 'A'; // alpha × the attached element's alpha

// Durations are update steps of 10 ms; distances pixels; angles degrees.
struct HoParticleParams {
  HoIntPair startDelay{0, 0};      // random delay before the first emission
  int32_t emissionPeriod = 100;    // the emitter's progress runs 0 → 1 over it
  int32_t cycleLength = 0;         // repeating emitters: period plus pause
  HoIntPair burstInterval{10, 10}; // steps between bursts
  HoFloatPair burstSize{1, 1};     // particles per burst
  int32_t particleBudget = 0;      // particles an emitter may make in all, 0 for no limit
  int32_t spawnShape = 0;          // 1 ellipse, otherwise a rectangular ring
  HoRange4 spawnWidth{10, 10, 10, 10};  // radii or half-sizes of the spawn area
  HoRange4 spawnHeight{10, 10, 10, 10};
  HoRange4 direction;              // launch angle
  HoRange4 speed;                  // pixels per step
  float gravityX = 0, gravityY = 0;  // pixels per step squared
  HoIntPair life{100, 100};
  HoFloatPair red{1, 1}, green{1, 1}, blue{1, 1}, alpha{1, 1};  // at birth, at death; 0..1
  float fadeIn = 0.25f, fadeOut = 0.25f;  // fractions of the life
  HoRange4 particleWidth, particleHeight;  // drawn at half these values
  HoRange4 rotation;                      // sprite angle
  int32_t options[26] = {};               // one per letter A-Z
  const char *name = nullptr;  // the file, for log lines; set by the owner, not by the reader

  bool option(int letter) const { return options[letter] != 0; }
};

// Applies a ".particles" file to params: only what its lines set changes, so the defaults are
// those params had before. name is the file's path, for log lines. The bytes need no
// terminator. Returns the number of parameter lines applied. Every value that is not what the
// format intends is logged ("Particles: NAME, line N: ..., WARNING") and read as the format
// reads it (a value beyond the float range as 0); so is a file that sets nothing.
int32_t readParticleParams(const uint8_t *data, size_t size, const char *name,
                           HoParticleParams &params);
