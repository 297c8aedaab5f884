// The scene update as far as loading needs it: the pass a scene gets before play, and the
// depth sort of its elements.
#pragma once

struct HoScene;

// Frame counter + 1, then the element update of a step, then the depth sort.
void updateSceneBeforePlay(HoScene *scene);

// Stable insertion sort of the scene's elements by sort depth, smallest first: an element
// moves only past elements of a strictly greater depth.
void sortByDepth(HoScene *scene);
