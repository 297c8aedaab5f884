// Drawing one scene through its camera: every visible element from the deepest to the
// nearest (pictures, sprite-sheet frames, crops, waves, texts, particles, videos, the edit
// field), the pressed element's glow, and the scene's free-standing emitters.
#pragma once

#include <cstdint>

struct HoElement;
struct HoScene;
class KWindow;
class HoSpriteBatch;
class HoParticlePool;
class HoFontTable;
class HoLocalization;

// What drawing reads of the world.
struct HoSceneDrawing {
  KWindow *window = nullptr;  // the 2D view and the clip rectangle; null draws without them
  HoSpriteBatch *batch = nullptr;
  HoParticlePool *particles = nullptr;
  HoFontTable *fonts = nullptr;
  HoLocalization *localization = nullptr;
  const HoElement *hovered = nullptr;      // texts under the pointer get a lighter outline
  const HoElement *highlighted = nullptr;  // pressed or dragged: drawn again, glowing
  int32_t worldFrame = 0;                  // frame time of elements whose "animate_frames" > 0
};

// The scene's zoom toward a portal or from a layer (navigation sets it; 1 and the centre
// otherwise).
struct HoSceneZoom {
  float scale = 1.0f;
  float centreX = 512.0f, centreY = 384.0f;
};

// The view a scene is drawn through: screen = (p - centre) × scale turned by rotation
// about the centre, + centre + (tx, ty).
struct HoSceneView {
  float tx = 0.0f, ty = 0.0f, rotation = 0.0f, scale = 1.0f;
};

// The camera of the scene: its visible CAMERA element, "#CAMERA_SCALE" (1 when not a
// number), "#CAMERA_X", "#CAMERA_Y" (0 when not numbers) and the zoom.
HoSceneView sceneView(const HoScene *scene, const HoSceneZoom &zoom);
// The zoom navigation left on the scene this step.
HoSceneZoom sceneZoom(const HoScene *scene);

// Draws the scene at alpha (0 to 1) and restores the default view.
void drawScene(HoScene *scene, float alpha, const HoSceneZoom &zoom, const HoSceneDrawing &drawing);

// Some elements of the scene drawn once more at alpha 1 through the scene's view, picture then
// text, as drawScene draws them; hidden and missing (null) elements are skipped.
void drawSceneElements(HoScene *scene, HoElement *const *elements, int32_t count, const HoSceneZoom &zoom,
                       const HoSceneDrawing &drawing);

// The four corners of an element's quad (top-left first, clockwise on screen).
void elementCorners(const HoElement *element, float xs[4], float ys[4]);
