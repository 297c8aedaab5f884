// The pass before play and the depth sort.
#include "scene/scene_update.h"

#include "scene/element.h"
#include "scene/scene.h"

// FIXME: the element clocks, tracks and transforms (abs position, absolute scale and angle,
// the first-frame position, cx, cy, w, h) run here once element updates and animations
// arrive; until then only the sort depth is computed, which orders the elements.
void updateSceneBeforePlay(HoScene *scene) {
  scene->frameCounter++;
  for (HoElement *element : scene->elements) {
    element->sortDepth = element->z.asNumber() + element->offsetZ.asNumber();
  }
  sortByDepth(scene);
}

void sortByDepth(HoScene *scene) {
  HoElement **list = scene->elements.begin();
  int32_t count = scene->elements.count();
  for (int32_t i = 1; i < count; i++) {
    HoElement *element = list[i];
    int32_t j = i;
    for (; j > 0 && list[j - 1]->sortDepth > element->sortDepth; j--) list[j] = list[j - 1];
    list[j] = element;
  }
}
