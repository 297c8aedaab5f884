// Scene events with their effect on elements, the resources of scenes in play, the videos
// of a scene, and the background music of a scene change.
#include "scene/navigation_support.h"

#include "media/music.h"
#include "media/sound.h"
#include "media/video.h"
#include "scene/element.h"
#include "scene/element_clock.h"
#include "scene/navigation.h"
#include "scene/scene.h"
#include "scene/scene_registry.h"
#include "scene/scene_resources.h"
#include "script/deferred.h"
#include "script/script.h"
#include "script/script_context.h"
#include "script/step_phases.h"

namespace {

// A sub-scene whose resources come and go with its parent's.
bool heldWithParent(const HoScene *scene, const HoScene *parent) {
  // Only direct children qualify: a scene whose parent is this scene and that is a zoom zone or
  // not a gameplay scene.
  return scene->parent == parent && (scene->isZoomZone || !scene->isGameplay);
}

template <typename Visit>
void forSceneAndSubScenes(HoNavigation &nav, HoScene *scene, Visit visit) {
  // The scene is visited first, then its held direct children; grandchildren are not visited.
  // Without a registry, only the scene itself is visited.
  visit(scene);
  if (!nav.registry) return;
  for (HoScene *other : nav.registry->scenes()) {
    if (other != scene && heldWithParent(other, scene)) visit(other);
  }
}

}  // namespace

void leaveScene(HoScene *scene) {
  if (!scene) return;
  // "leave" fires before the element actions are discarded and the timers are flushed.
  raiseSceneEvent(scene, "leave");
  if (scene->context) discardElementActions(*scene->context, scene);
  for (HoElement *element : scene->elements) element->afterAnimatePending = 0;
  if (scene->script) flushTimers(scene->script);
}

void enterScene(HoScene *scene) {
  if (!scene) return;
  raiseSceneEvent(scene, "enter");
  resetClocksOnEnter(scene);
  for (HoElement *element : scene->elements) element->hoverAlpha = 0.0f;
}

void openScene(HoScene *scene) {
  if (!scene) return;
  raiseSceneEvent(scene, "open");
  for (HoElement *element : scene->elements) element->hoverAlpha = 0.0f;
}

void releaseForSwitch(HoNavigation &nav, HoScene *scene) {
  // A system scene keeps its resources across a switch; only its videos pause.
  if (scene->isSystem) return pauseSceneVideos(scene);
  // Without a resource cache, nothing is released.
  if (!nav.cache) return;
  forSceneAndSubScenes(nav, scene, [&](HoScene *each) { releaseScene(*nav.cache, each); });
}

void acquireForSwitch(HoNavigation &nav, HoScene *scene) {
  if (scene->isSystem) return resumeSceneVideos(scene);
  if (!nav.cache || !nav.context) return;
  forSceneAndSubScenes(nav, scene, [&](HoScene *each) { acquireScene(*nav.cache, *nav.context, each); });
}

void holdGameplayCommon(HoNavigation &nav, bool hold) {
  if (!nav.cache || !nav.context || !nav.registry) return;
  for (HoScene *scene : nav.registry->scenes()) {
    // Only non-system gameplay-common scenes are affected. If the cache, context or registry is
    // missing, nothing happens.
    if (!scene->isGameplayCommon || scene->isSystem) continue;
    if (hold) {
      acquireScene(*nav.cache, *nav.context, scene);
    } else {
      releaseScene(*nav.cache, scene);
    }
  }
}

// Layer scenes that the current scene does not hold (dialogs, scenes of other locations)
// hold their own resources while they are open.
bool holdLayerScene(HoNavigation &nav, HoScene *scene, bool hold) {
  if (!scene || scene->isSystem || !nav.cache || !nav.context) return false;
  if (hold) {
    HoScene *current = nav.current;
    // Returns false without acquiring when the current scene already holds this scene: it is
    // current, a held sub-scene, or gameplay-common under a gameplay scene. Callers store this
    // result, so a later release follows only a real acquire.
    if (scene == current || (current && heldWithParent(scene, current))) return false;
    if (scene->isGameplayCommon && current && current->isGameplay) return false;
    acquireScene(*nav.cache, *nav.context, scene);
  } else {
    releaseScene(*nav.cache, scene);
  }
  // A release reports true whenever the cache and context exist.
  return true;
}

bool sceneHeld(const HoNavigation &nav, const HoScene *scene) {
  if (!scene || scene->isSystem) return false;
  const HoScene *current = nav.current;
  // Uses the same conditions as holdLayerScene, plus any layer that recorded holding the scene.
  if (scene == current || (current && heldWithParent(scene, current))) return true;
  if (scene->isGameplayCommon && current && current->isGameplay) return true;
  for (const HoLayer &layer : nav.layers) {
    if (layer.scene == scene && layer.held) return true;
  }
  return false;
}

void pauseSceneVideos(HoScene *scene) {
  if (!scene) return;
  for (HoElement *element : scene->elements) {
    // Only videos that are playing get paused.
    if (element->video && element->video->playing) element->video->pause();
  }
}

void resumeSceneVideos(HoScene *scene) {
  if (!scene) return;
  for (HoElement *element : scene->elements) {
    HoVideo *video = element->video;
    // Only halted, unfinished videos restart, so a video that has ended stays ended.
    if (video && video->halted && !video->isDone()) video->start();
  }
}

void requestBackgroundMusic(HoNavigation &nav, HoScene *scene) {
  if (!nav.music || !scene) return;
  const HoValue *value = scene->backgroundMusicValue;
  HoSound *sound = value && value->kind == kValueSound ? value->sound : nullptr;
  // A sound value without a stream counts as no music, so the request asks for silence.
  if (sound && !sound->stream) sound = nullptr;
  const HoValue *seek = scene->backgroundMusicSeekValue;
  // Random seek is asked for only when the seek value exists and is nonzero as an integer.
  requestSceneMusic(*nav.music, sound, seek && seek->asInteger() != 0);
}
