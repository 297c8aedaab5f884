// The update of one scene without drawing: its frame counter, element clocks, tracks, the
// element updates in parents-first order, the hidden-object update, and the depth sort.
#pragma once

#include "scene/element_update.h"

struct HoScene;

// One update step of a scene in play: frame counter + 1, the clock step, the track step,
// every element updated (parents first), the hidden-object update of a hidden-object scene,
// then the depth sort.
void updateScene(HoScene *scene, const HoElementStep &step);

// The pass a scene gets when its file has been read: frame counter + 1, tracks, element
// updates and the depth sort; clocks stand still and nothing counts as busy.
void updateSceneBeforePlay(HoScene *scene);

// Stable insertion sort of the scene's elements by sort depth, smallest first: an element
// moves only past elements of a strictly greater depth.
void sortByDepth(HoScene *scene);
