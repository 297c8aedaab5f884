// Splash clock and opacity.
#include "shell/splash_timing.h"

double advanceSplash(double elapsed, double frameMilliseconds, bool buttonDown) {
  double dt = frameMilliseconds <= 0 ? 0.01 : frameMilliseconds;
  elapsed += dt;
  if (buttonDown && elapsed > 1000 && elapsed < 3000) elapsed = 3000;
  return elapsed;
}

double splashOpacity(double elapsed) {
  // At 250 ms this gives 0.25; from 1000 ms until 3000 ms it stays 1.
  double a = elapsed < 1000 ? elapsed * 0.001 : 1.0;
  if (elapsed > 3000) {
    // At 3500 ms this gives 0.001 × 500 = 0.5, and past 4000 ms the clamp below holds it at 0.
    a = 0.001 * (kSplashDuration - elapsed);
    if (a < 0) a = 0;
  }
  return a;
}
