// Drawing a scene: the camera view, the walk from the deepest element to the nearest with
// the clip rectangles of crop elements and of dissolving found objects, the glow of the
// pressed element and free emitters.
#include "scene/scene_draw.h"

#include <algorithm>

#include "engine/render/graphic.h"
#include "engine/window/window.h"
#include "media/particle_pool.h"
#include "media/sprite_batch.h"
#include "media/video.h"
#include "engine/ui/ui_edit_field.h"
#include "scene/element.h"
#include "scene/element_draw.h"
#include "scene/hidden_object_records.h"
#include "scene/scene.h"

namespace {

float numberOr(const HoValue *value, float fallback) {
  return value && value->kind == kValueNumber ? value->number : fallback;
}

// Clips to the screen bounds of the scene points (xs, ys) seen through the view.
void setViewClip(KWindow *window, const float *xs, const float *ys, int32_t count, const HoSceneView &view) {
  float x1 = 1e30f, y1 = 1e30f, x2 = -1e30f, y2 = -1e30f;
  for (int32_t i = 0; i < count; i++) {
    float x = (xs[i] - 512.0f) * view.scale + 512.0f + view.tx;
    float y = (ys[i] - 384.0f) * view.scale + 384.0f + view.ty;
    x1 = std::min(x1, x), x2 = std::max(x2, x);
    y1 = std::min(y1, y), y2 = std::max(y2, y);
  }
  window->setClipRect(true, x1, y1, x2, y2);
}

// The clip rectangle of the elements inside a crop element: its quad's screen bounds.
void setCropClip(KWindow *window, const HoElement *crop, const HoSceneView &view) {
  if (!window) return;
  if (!crop) return window->setClipRect(false, 0, 0, 0, 0);
  float xs[4], ys[4];
  elementCorners(crop, xs, ys);
  setViewClip(window, xs, ys, 4, view);
}

// A found object dissolving from the left is drawn inside the rectangle hidden-object mode
// keeps for it; true when it set a clip.
bool setDissolveClip(KWindow *window, const HoElement *e, const HoSceneView &view, HoSpriteBatch &batch) {
  float x1, y1, x2, y2;
  if (!window || !hiddenObjectClip(e, &x1, &y1, &x2, &y2)) return false;
  batch.flush();
  const float xs[2] = {x1, x2}, ys[2] = {y1, y2};
  setViewClip(window, xs, ys, 2, view);
  return true;
}

void drawVideo(const HoElement *e, float alpha, HoSpriteBatch &batch) {
  KGraphic *picture = e->video ? e->video->picture : nullptr;
  if (!picture || alpha <= 0.0f) return;
  batch.flush();
  float w = e->w.asNumber(), h = e->h.asNumber();
  float left = e->absX.asNumber() - e->anchorX.asNumber() * w;
  float top = e->absY.asNumber() - e->anchorY.asNumber() * h;
  float pw = picture->getWidth(), ph = picture->getHeight();
  picture->setBlendMode(1);
  picture->setColor(1, 1, 1, alpha);
  picture->drawRegionToQuad(0, 0, pw, 0, pw, ph, 0, ph, left, top, left + w, top, left + w, top + h, left,
                            top + h);
  picture->setColor(1, 1, 1, 1);
}

void drawEditField(HoElement *e, float alpha, HoSpriteBatch &batch) {
  batch.flush();
  e->editField->setTextColour(e->text.red, e->text.green, e->text.blue, alpha);
  e->editField->draw(alpha);
}

}  // namespace

HoSceneView sceneView(const HoScene *scene, const HoSceneZoom &zoom) {
  float k = 1.0f, q = 0.0f, r = 0.0f, rotation = 0.0f;
  const HoElement *camera = scene->camera;
  if (camera && camera->visible) {
    float cameraScale = camera->absoluteSx.asNumber();
    // A camera of scale 0 would divide by 0: it is taken as scale 1.
    k = cameraScale != 0.0f ? 1.0f / cameraScale : 1.0f;
    q = -(camera->cx.asNumber() - 512.0f) * k;
    r = -(camera->cy.asNumber() - 384.0f) * k;
    rotation = camera->angle.asNumber();
  }
  // A scene whose script never set "#CAMERA_SCALE" is drawn at scale 1, not shrunk to a point.
  float s = numberOr(scene->cameraScaleValue, 1.0f);
  float x = numberOr(scene->cameraXValue, 0.0f), y = numberOr(scene->cameraYValue, 0.0f);
  HoSceneView view;
  view.tx = zoom.centreX - 512.0f + zoom.scale * (s * q - x);
  view.ty = (s * r - y) * zoom.scale + (zoom.centreY - 384.0f);
  view.scale = s * k * zoom.scale;
  view.rotation = rotation;
  return view;
}

void drawScene(HoScene *scene, float alpha, const HoSceneZoom &zoom, const HoSceneDrawing &drawing) {
  if (!drawing.batch) return;
  HoSpriteBatch &batch = *drawing.batch;
  KWindow *window = drawing.window;
  HoSceneView view = sceneView(scene, zoom);
  if (window) {
    window->setWorldView(view.tx, view.ty, view.rotation, view.scale, false);
    window->setClipRect(false, 0, 0, 0, 0);
  }
  HoElementDrawState state{drawing, view, alpha};
  const HoElement *crop = nullptr;
  for (int32_t i = scene->elements.count() - 1; i >= 0; i--) {
    HoElement *e = scene->elements[i];
    if (!e->visible) continue;
    if (e->cropElement != crop) {
      batch.flush();
      crop = e->cropElement;
      setCropClip(window, crop, view);
    }
    float elementAlpha = e->alpha.asNumber() * alpha;
    // The field and the hook draw the whole element.
    if (e->editField) {
      drawEditField(e, alpha, batch);
      continue;
    }
    if (e->drawHook) {
      batch.flush();
      e->drawHook(e, e->drawHookArgument);
      continue;
    }
    bool clipped = setDissolveClip(window, e, view, batch);
    if (e->video) drawVideo(e, elementAlpha, batch);
    drawElementImage(e, state);
    drawElementText(e, state);
    if (clipped) {
      batch.flush();
      setCropClip(window, crop, view);
    }
  }
  if (const HoElement *glow = drawing.highlighted) {
    if (glow->scene == scene && glow->visible) drawElementGlow(glow, state);
  }
  batch.flush();
  if (drawing.particles) {
    drawing.particles->drawFreeEmitters(scene, batch);
    batch.flush();
  }
  if (window) {
    window->setClipRect(false, 0, 0, 0, 0);
    window->setDefaultView();
  }
}

HoSceneZoom sceneZoom(const HoScene *scene) {
  HoSceneZoom zoom;
  zoom.scale = scene->zoomScale;
  zoom.centreX = scene->zoomCentreX;
  zoom.centreY = scene->zoomCentreY;
  return zoom;
}

void drawSceneElements(HoScene *scene, HoElement *const *elements, int32_t count, const HoSceneZoom &zoom,
                       const HoSceneDrawing &drawing) {
  if (!drawing.batch) return;
  HoSceneView view = sceneView(scene, zoom);
  KWindow *window = drawing.window;
  if (window) {
    window->setWorldView(view.tx, view.ty, view.rotation, view.scale, false);
    window->setClipRect(false, 0, 0, 0, 0);
  }
  HoElementDrawState state{drawing, view, 1.0f};
  for (int32_t i = 0; i < count; i++) {
    HoElement *e = elements[i];
    if (!e || !e->visible) continue;
    drawElementImage(e, state);
    drawElementText(e, state);
  }
  drawing.batch->flush();
  if (window) window->setDefaultView();
}
