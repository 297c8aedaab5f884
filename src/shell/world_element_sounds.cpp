// HoWorld's element sounds: the hover targets cleared before the pointer pass claims one, and
// each hover sound's volume following its element's gain, scaled by how far the element's
// scene is covered or opened.
#include <algorithm>

#include "media/hover_sound.h"
#include "scene/element.h"
#include "scene/scene.h"
#include "scene/scene_stack.h"
#include "shell/world.h"

namespace {

// A layer's scene is heard as far as it is open; the current scene as far as no layer covers
// it; any other scene (HUD, system scenes) in full.
float sceneFactor(const HoNavigation &nav, const HoScene *scene) {
  float largest = 0.0f;
  for (const HoLayer &layer : nav.layers) {
    if (layer.scene == scene) return layer.amount;
    if (layer.scene) largest = std::max(largest, layer.amount);
  }
  return scene == nav.current ? 1.0f - largest : 1.0f;
}

}  // namespace

void HoWorld::clearHoverTargets() {
  HoScene *scenes[kMaxStackScenes];
  int32_t count = scenesToUpdate(navigation_, paused(), scenes);
  for (int32_t i = 0; i < count; i++) {
    for (HoElement *element : scenes[i]->elements) element->text.hoverTarget = 0;
  }
}

void HoWorld::stepElementSounds() {
  HoSoundLevels levels = media_.levels();
  HoScene *scenes[kMaxStackScenes];
  int32_t count = scenesToUpdate(navigation_, paused(), scenes);
  for (int32_t i = 0; i < count; i++) {
    float factor = sceneFactor(navigation_, scenes[i]);
    for (HoElement *element : scenes[i]->elements) {
      HoElementText &text = element->text;
      text.hoverGain = stepHoverGain(text.hoverGain, text.hoverTarget);
      stepHoverSound(text.hoverSound, element, text.hoverVolume, text.hoverGain, factor, levels);
    }
  }
}
