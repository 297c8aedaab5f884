// Hit testing: the rectangle around the anchor, rotation, hit polygons and their fallback to
// the rectangle, and the scene camera's mapping of screen points.
#include <gtest/gtest.h>

#include <vector>

#include "scene/element.h"
#include "scene/hit_test.h"
#include "scene/scene.h"
#include "scene/scene_records.h"

namespace {

// An element of scene at (x, y), w x h around anchor (ax, ay), turned by angle degrees.
struct Placed {
  Placed(float x, float y, float w, float h, float ax = 0.5f, float ay = 0.5f, float angle = 0.0f) {
    setElementDefaults(&element);
    element.scene = &scene;
    element.absX.setNumber(x);
    element.absY.setNumber(y);
    element.w.setNumber(w);
    element.h.setNumber(h);
    element.anchorX.setNumber(ax);
    element.anchorY.setNumber(ay);
    element.absoluteAngle.setNumber(angle);
  }
  // Adds a polygon of the points (in the element's frame, y downwards).
  void addPolygon(std::vector<HoPoint> points) {
    points_.push_back(std::move(points));
    polygons_.clear();
    for (std::vector<HoPoint> &each : points_) {
      HoPolygon polygon;
      polygon.points = each.data();
      polygon.pointCount = static_cast<int32_t>(each.size());
      polygons_.push_back(polygon);
    }
    element.polygons = polygons_.data();
    element.polygonCount = static_cast<int32_t>(polygons_.size());
  }

  HoScene scene;
  HoElement element;

 private:
  std::vector<std::vector<HoPoint>> points_;
  std::vector<HoPolygon> polygons_;
};

struct Probe {
  float x, y;
  bool hit;
};

void expectProbes(const HoElement &element, std::initializer_list<Probe> probes, const char *what) {
  for (const Probe &probe : probes) {
    EXPECT_EQ(hitTestElement(&element, probe.x, probe.y), probe.hit)
        << what << " at (" << probe.x << ", " << probe.y << ")";
  }
}

TEST(HitTest, RectangleAroundTheAnchorIncludesLeftAndTopEdgesOnly) {
  Placed centred(100, 100, 50, 20);
  expectProbes(centred.element,
               {{100, 100, true}, {75, 90, true}, {124.9f, 109.9f, true}, {125, 100, false},
                {100, 110, false}, {74.9f, 100, false}, {100, 89.9f, false}},
               "centred anchor");
  Placed topLeft(100, 100, 50, 20, 0, 0);
  expectProbes(topLeft.element, {{100, 100, true}, {149, 119, true}, {99, 100, false}, {90, 95, false}},
               "top-left anchor");
  // Without R and S lines the scale is 0: no size, no hit even at the anchor.
  Placed unscaled(100, 100, 0, 0);
  expectProbes(unscaled.element, {{100, 100, false}}, "scale 0");
}

TEST(HitTest, RotationTurnsTheRectangleCounterClockwise) {
  // At 90 degrees the element's x axis points up the screen.
  Placed turned(100, 100, 40, 10, 0, 0, 90);
  expectProbes(turned.element, {{102, 80, true}, {109, 61, true}, {120, 102, false}, {102, 101, false}},
               "90 degrees");
  Placed flipped(100, 100, 40, 10, 0, 0, 180);
  expectProbes(flipped.element, {{80, 98, true}, {120, 102, false}}, "180 degrees");
}

TEST(HitTest, PolygonsDecideWhenTheyHaveMoreThanTwoPoints) {
  // A square of 20 around the anchor, wound as the scene finishing leaves it.
  std::vector<HoPoint> square = {{-10, -10}, {-10, 10}, {10, 10}, {10, -10}};
  Placed polygonOnly(300, 300, 0, 0);
  polygonOnly.addPolygon(square);
  // Polygons hit though the scale is 0, and are not scaled.
  expectProbes(polygonOnly.element, {{300, 300, true}, {309, 291, true}, {311, 300, false}}, "square");

  // Tested but outside every polygon: no hit, even inside the rectangle.
  Placed withRectangle(300, 300, 200, 200);
  withRectangle.addPolygon(square);
  expectProbes(withRectangle.element, {{305, 305, true}, {350, 350, false}}, "square over rectangle");

  // Any polygon that holds the point decides.
  Placed two(300, 300, 0, 0);
  two.addPolygon(square);
  two.addPolygon({{40, -10}, {40, 10}, {60, 10}, {60, -10}});
  expectProbes(two.element, {{350, 300, true}, {325, 300, false}}, "second polygon");

  // The triangle's slanted edge: points beyond it miss.
  Placed triangle(0, 0, 0, 0);
  triangle.addPolygon({{0, 0}, {0, 10}, {10, 0}});
  expectProbes(triangle.element, {{2, 2, true}, {6, 6, false}}, "triangle");

  // Polygons turn with the element.
  Placed turned(300, 300, 0, 0, 0.5f, 0.5f, 90);
  turned.addPolygon({{0, -2}, {0, 2}, {30, 2}, {30, -2}});
  expectProbes(turned.element, {{300, 280, true}, {320, 300, false}}, "turned polygon");
}

TEST(HitTest, PolygonsOfTwoPointsOrFewerFallBackToTheRectangle) {
  Placed line(100, 100, 50, 20);
  line.addPolygon({{0, 0}, {40, 0}});
  line.addPolygon({});
  expectProbes(line.element, {{100, 100, true}, {124, 109, true}, {130, 100, false}}, "two points");
}

TEST(HitTest, TheSceneCameraMapsScreenPointsIntoTheScene) {
  HoElement camera;
  setElementDefaults(&camera);
  Placed placed(612, 384, 20, 20);
  placed.scene.camera = &camera;
  // A camera shown at (612, 384) with scale 0.5 shows the scene magnified about that point.
  camera.absoluteSx.setNumber(0.5f);
  camera.cx.setNumber(612);
  camera.cy.setNumber(384);
  expectProbes(placed.element, {{512, 384, true}, {531, 403, true}, {612, 384, false}}, "zoomed camera");
  // A hidden camera maps nothing.
  camera.visible = 0;
  expectProbes(placed.element, {{612, 384, true}, {512, 384, false}}, "hidden camera");
  // Turned by 90 degrees: the screen point right of the centre is below it in the scene.
  camera.visible = 1;
  camera.absoluteSx.setNumber(1);
  camera.cx.setNumber(512);
  camera.cy.setNumber(384);
  camera.angle.setNumber(90);
  placed.element.absX.setNumber(512);
  placed.element.absY.setNumber(484);
  expectProbes(placed.element, {{612, 384, true}, {512, 484, false}}, "turned camera");
}

}  // namespace
