// Playback of element videos.
#include "scene/element_video.h"

#include "core/numbers.h"
#include "media/video.h"
#include "scene/element.h"
#include "scene/scene.h"
#include "script/script_context.h"

// Returns the fallback when the element has no variables or no scene context. Otherwise it interns
// the name in the scene's context for the lookup; a missing variable, one without a value, or one
// holding a non-number also gives the fallback.
float elementVariableNumber(const HoElement *element, const char *name, float fallback) {
  if (element->variables.count() == 0 || !element->scene || !element->scene->context) return fallback;
  const HoVariable *variable = element->variables.find(element->scene->context->intern(name));
  if (!variable || !variable->value || variable->value->kind != kValueNumber) return fallback;
  return variable->value->number;
}

void stepElementVideo(HoElement *e) {
  HoVideo *video = e->video;
  if (!video || !video->hasPayload()) return;
  // An emission that rounds to 0, or a hidden element, pauses the video and resets active to 0.
  if (!e->visible || roundToInteger(e->emission.asNumber()) == 0) {
    if (video->playing) video->pause();
    e->active.setNumber(0.0f);
    return;
  }
  if (e->active.asInteger() < 1) {
    if (video->playing) video->pause();
  } else if (!video->playing && !video->isDone()) {
    video->start();
  }
  // At the end the video pauses; it restarts in looping mode only when "loop" is above 0.
  if (video->playing && video->isDone()) {
    video->pause();
    if (elementVariableNumber(e, "loop", 0.0f) > 0.0f) {
      video->setLooping(true);
      video->start();
    }
  }
  // While the video plays, active is raised to at least 1, so scripts read it as running.
  if (video->playing && e->active.asInteger() < 1) e->active.setNumber(1.0f);
  if (video->playing && !video->isPaused()) video->uploadFrame();
}
