// Hidden-object scenes in tests: an object placed by its transform and updated as the world
// updates a scene in play (the elements, then the round's update, then the depth sort).
#pragma once

#include "gameplay/hidden_objects.h"
#include "scene/element.h"
#include "scene/scene_registry.h"
#include "scene/scene_update.h"

// An element of size w x h centred on (x, y) at scale 1, with its hidden-object record; its
// absolute values are set too, so it can be clicked before the first update.
inline HoElement *placeHiddenObject(HoSceneRegistry &registry, HoScene *scene, const char *name, float x,
                                    float y, float w, float h) {
  HoElement *element = registry.createElement(scene, name);
  element->hiddenObject = registry.newHiddenObjectState(element);
  element->x.setNumber(x);
  element->y.setNumber(y);
  element->width = w;
  element->height = h;
  element->anchorX.setNumber(0.5f);
  element->anchorY.setNumber(0.5f);
  for (HoValue *one : {&element->sx, &element->sy, &element->absoluteSx, &element->absoluteSy}) one->setNumber(1.0f);
  element->absX.setNumber(x);
  element->absY.setNumber(y);
  element->w.setNumber(w);
  element->h.setNumber(h);
  return element;
}

// One update of the scene in play with the round's update hooked in.
inline void stepHiddenObjectScene(HoScene *scene, HoHiddenObjects &game) {
  HoElementStep step;
  step.hiddenObjectUpdate = [](HoScene *updated, void *rounds) { static_cast<HoHiddenObjects *>(rounds)->update(updated); };
  step.hiddenObjectArgument = &game;
  updateScene(scene, step);
}
