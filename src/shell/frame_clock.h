// The fixed-step clock: a frame's duration becomes whole 10 ms update steps.
#pragma once

#include <cstdint>

constexpr double kStepMilliseconds = 10.0;
constexpr double kMostBehindMilliseconds = -200.0;  // at most 20 steps a frame

// Takes frameMilliseconds off the balance (never below -200 ms) and returns the whole steps
// the balance now owes; their time is given back, so the remainder (0 to 10 ms) carries over.
int32_t advanceFrameClock(double &timeAccumulator, double frameMilliseconds);
