// Finishing a scene once every scene is loaded: per-element set-up by name and file, crop
// groups, the scene's values, the camera, one update, and the generated task declarations.
#pragma once

#include <vector>

struct HoScene;
struct HoElement;
struct HoPolygon;
class HoSceneRegistry;

// Runs the whole pass over one scene (its loading flag is set meanwhile).
void finishScene(HoSceneRegistry &registry, HoScene *scene);

// Polygons of more than four points are put in order around their centre (and turned to
// run the same way around the element's anchor); every polygon with points is closed.
void orderPolygon(HoPolygon &polygon);
