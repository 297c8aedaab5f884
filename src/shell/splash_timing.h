// The publisher splash's clock: fade in for a second, hold, fade out until 4000 ms.
#pragma once

constexpr double kSplashDuration = 4000.0;

// Advances elapsed by one frame (a frame of 0 ms or less counts 0.01 ms). A press of the
// primary button between 1000 and 3000 ms jumps to the fade-out at 3000 ms.
double advanceSplash(double elapsed, double frameMilliseconds, bool buttonDown);
// The logo's opacity at elapsed: rising to 1 over the first second, 1 until 3000 ms, then
// falling to 0 at 4000 ms.
double splashOpacity(double elapsed);
