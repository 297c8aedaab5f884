// Messages: the one line of the interface (msg_back behind msg_text) that fades in, stays
// for its time and fades out; its timing in update steps and the opacity it gives the two
// elements.
#pragma once

#include <cstdint>

struct HoElement;
class HoConfiguration;

struct HoMessageState {
  bool shown = false;
  bool onTop = false;   // drawn once more over the over-HUD scene
  int32_t duration = 0;  // update steps
  int32_t elapsed = 0;   // update steps
  HoElement *back = nullptr;  // msg_back of the interface scene, or null
  HoElement *text = nullptr;  // msg_text of the interface scene, or null
};

// Fade steps: round("hud.msg.fade_time" × 100), 0.5 s by default (config may be null).
int32_t messageFadeSteps(const HoConfiguration *config);
// The opacity of the message: 0 when none is shown; rises over the first fade steps, falls
// over the last ones, and stays within 0 and 1.
float messageOpacity(const HoMessageState &message, int32_t fadeSteps);
// Shows the message of text key key (interned, kept by msg_text) for steps update steps. A
// time longer than the fade restarts from the present opacity with the new text; a shorter
// one fades the present message out, its text unchanged.
void showMessage(HoMessageState &message, int32_t fadeSteps, bool onTop, int32_t steps, const char *key);
// One update step of a running message: it advances and ends at or past its duration, and
// its opacity becomes the alpha multiplier of msg_back and msg_text.
void stepMessage(HoMessageState &message, int32_t fadeSteps);
