// Scene updates and the depth sort.
#include "scene/scene_update.h"

#include "scene/element.h"
#include "scene/element_clock.h"
#include "scene/scene.h"

namespace {

void updateElements(HoScene *scene, const HoElementStep &step) {
  // The draw order lists parents before their children; a scene that has not been given
  // one yet is taken in file order.
  HoArray<HoElement> &order = scene->drawOrder.count() == scene->elements.count() ? scene->drawOrder
                                                                                   : scene->elements;
  for (HoElement *element : order) updateElement(element, step);
}

}  // namespace

// The hidden-object update runs between the transforms and the depth sort: the swell it
// gives a disappearing object and the depth that brings it to the front hold for this step.
void updateScene(HoScene *scene, const HoElementStep &step) {
  scene->frameCounter++;
  stepElementClocks(scene, step.runtime);
  stepTracks(scene);
  updateElements(scene, step);
  if (scene->isHiddenObject && step.hiddenObjectUpdate) step.hiddenObjectUpdate(scene, step.hiddenObjectArgument);
  sortByDepth(scene);
}

void updateSceneBeforePlay(HoScene *scene) {
  scene->frameCounter++;
  stepTracks(scene);
  updateElements(scene, HoElementStep{});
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
