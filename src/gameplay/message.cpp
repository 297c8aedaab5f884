// Message timing: showing, stepping and the opacity of the fades.
#include "gameplay/message.h"

#include "core/configuration.h"
#include "core/numbers.h"
#include "scene/element.h"

int32_t messageFadeSteps(const HoConfiguration *config) {
  float seconds = config ? config->getReal("hud.msg.fade_time", 0.5f) : 0.5f;
  // 0.5 seconds gives 50 fade steps.
  return roundToInteger(seconds * 100.0f);
}

float messageOpacity(const HoMessageState &message, int32_t fadeSteps) {
  if (!message.shown) return 0.0f;
  int32_t left = message.duration - message.elapsed;
  // With no fade, the message is fully opaque until it runs past its duration.
  if (fadeSteps <= 0) return left >= 0 ? 1.0f : 0.0f;
  float opacity = 1.0f;
  float fade = static_cast<float>(fadeSteps);
  // With 50 fade steps and a duration of 300, elapsed 20 gives 0.4, and elapsed 280 (20 left)
  // gives 0.4 as well.
  if (message.elapsed < fadeSteps) opacity = static_cast<float>(message.elapsed) / fade;
  if (left < fadeSteps) opacity = static_cast<float>(left) / fade;
  // A message past its end (shown for less than its fade) is fully faded, never below.
  if (opacity < 0.0f) return 0.0f;
  return opacity > 1.0f ? 1.0f : opacity;
}

void showMessage(HoMessageState &message, int32_t fadeSteps, bool onTop, int32_t steps, const char *key) {
  float opacity = messageOpacity(message, fadeSteps);
  // The present opacity converted back to fade steps: 0.4 of 50 gives 20.
  int32_t faded = roundToInteger(static_cast<float>(fadeSteps) * opacity);
  if (steps > fadeSteps) {
    message.duration = steps;
    // Starting elapsed at 20 resumes the fade-in at 0.4 instead of restarting from 0.
    message.elapsed = faded;
    if (message.text) message.text->text.textKey.setText(key ? key : "");
  } else {
    message.duration = fadeSteps;
    // Setting elapsed this way leaves as many steps as the present opacity stands for, so the
    // message fades out from where it is.
    message.elapsed = fadeSteps - faded;
  }
  message.onTop = onTop;
  message.shown = true;
}

void stepMessage(HoMessageState &message, int32_t fadeSteps) {
  // A message ends on the step that reaches its duration.
  if (message.shown && ++message.elapsed >= message.duration) {
    message.shown = false;
    message.onTop = false;
  }
  // The alphas are set even when no message is shown, and then they become 0.
  float opacity = messageOpacity(message, fadeSteps);
  if (message.back) message.back->alphaMultiplier = opacity;
  if (message.text) message.text->alphaMultiplier = opacity;
}
