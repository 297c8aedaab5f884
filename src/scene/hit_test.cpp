// Hit testing: the camera mapping, the element's local frame, polygons and the rectangle.
#include "scene/hit_test.h"

#include "core/numbers.h"
#include "scene/element.h"
#include "scene/scene.h"
#include "scene/scene_records.h"

namespace {

constexpr float kCentreX = 512.0f;
constexpr float kCentreY = 384.0f;

// A screen point as the scene sees it when its camera element is shown: scaled about the
// screen centre by the camera's scale, moved to its centre and turned back by its angle.
void throughCamera(const HoElement *camera, float &x, float &y) {
  float k = camera->absoluteSx.asNumber();
  float qx = (x - kCentreX) * k + camera->cx.asNumber() - kCentreX;
  float qy = (y - kCentreY) * k + camera->cy.asNumber() - kCentreY;
  float angle = -camera->angle.asNumber();
  float s = trig::sinDegrees(angle), c = trig::cosDegrees(angle);
  x = qx * c + qy * s + kCentreX;
  y = kCentreY + qy * c - qx * s;
}

// Inside when the point is on the inner side of every edge of the closed ring.
bool insidePolygon(const HoPolygon &polygon, float lx, float ly) {
  const HoPoint *p = polygon.points;
  for (int32_t i = 0; i < polygon.pointCount; i++) {
    const HoPoint &a = p[i];
    const HoPoint &b = p[i + 1 < polygon.pointCount ? i + 1 : 0];
    if ((b.y - a.y) * (lx - a.x) - (b.x - a.x) * (ly - a.y) < 0.0f) return false;
  }
  return true;
}

}  // namespace

bool hitTestElement(const HoElement *element, float x, float y) {
  const HoScene *scene = element->scene;
  if (scene && scene->camera && scene->camera->visible) throughCamera(scene->camera, x, y);
  float a = element->absoluteAngle.asNumber();
  float s = trig::sinDegrees(a), c = trig::cosDegrees(a);
  float dx = x - element->absX.asNumber();
  float dy = y - element->absY.asNumber();
  float lx = dx * c - dy * s;
  float ly = dy * c + dx * s;

  bool tested = false;
  for (int32_t i = 0; i < element->polygonCount; i++) {
    const HoPolygon &polygon = element->polygons[i];
    if (polygon.pointCount <= 2 || !polygon.points) continue;
    if (insidePolygon(polygon, lx, ly)) return true;
    tested = true;
  }
  if (tested) return false;

  float w = element->w.asNumber(), h = element->h.asNumber();
  float px = lx + element->anchorX.asNumber() * w;
  float py = ly + element->anchorY.asNumber() * h;
  return px >= 0.0f && px < w && py >= 0.0f && py < h;
}
