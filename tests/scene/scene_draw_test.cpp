// The view a scene is drawn through: its camera element, the "#CAMERA_*" values and the zoom,
// checked against hit testing, which maps screen points back through the same camera.
#include <gtest/gtest.h>

#include "scene/element.h"
#include "scene/hit_test.h"
#include "scene/scene.h"
#include "scene/scene_draw.h"

namespace {

struct ViewCase {
  const char *what;
  bool camera;
  float cameraX, cameraY, cameraScale;
  float tx, ty, scale;
};

class SceneViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setElementDefaults(&camera);
    camera.scene = &scene;
    cameraScaleValue.setNumber(1);
    scene.cameraScaleValue = &cameraScaleValue;
  }
  void placeCamera(float x, float y, float scale) {
    camera.absX.setNumber(x), camera.cx.setNumber(x);
    camera.absY.setNumber(y), camera.cy.setNumber(y);
    camera.absoluteSx.setNumber(scale);
    scene.camera = &camera;
  }

  HoScene scene;
  HoElement camera;
  HoValue cameraScaleValue;
};

TEST_F(SceneViewTest, CameraAndValuesGiveTheView) {
  const ViewCase cases[] = {
      {"no camera", false, 0, 0, 0, 0, 0, 1},
      {"camera moved right and down", true, 612, 484, 1, -100, -100, 1},
      {"camera twice as large shows half", true, 512, 384, 2, 0, 0, 0.5f},
      {"camera of scale 0 is taken as 1", true, 562, 384, 0, -50, 0, 1},
  };
  for (const ViewCase &c : cases) {
    scene.camera = nullptr;
    if (c.camera) placeCamera(c.cameraX, c.cameraY, c.cameraScale);
    HoSceneView view = sceneView(&scene, HoSceneZoom{});
    EXPECT_FLOAT_EQ(view.tx, c.tx) << c.what;
    EXPECT_FLOAT_EQ(view.ty, c.ty) << c.what;
    EXPECT_FLOAT_EQ(view.scale, c.scale) << c.what;
  }
  // "#CAMERA_X" and "#CAMERA_Y" move the view the other way; the zoom scales about its centre.
  HoValue x, y;
  x.setNumber(30), y.setNumber(-20);
  scene.cameraXValue = &x, scene.cameraYValue = &y;
  scene.camera = nullptr;
  HoSceneView view = sceneView(&scene, HoSceneZoom{2.0f, 400.0f, 300.0f});
  EXPECT_FLOAT_EQ(view.tx, 400 - 512 - 60);
  EXPECT_FLOAT_EQ(view.ty, 40 + 300 - 384);
  EXPECT_FLOAT_EQ(view.scale, 2);
  // An unset "#CAMERA_SCALE" draws at scale 1; a script's 0.5 halves the scene.
  scene.cameraScaleValue = nullptr;
  EXPECT_FLOAT_EQ(sceneView(&scene, HoSceneZoom{}).scale, 1);
  cameraScaleValue.setNumber(0.5f);
  scene.cameraScaleValue = &cameraScaleValue;
  EXPECT_FLOAT_EQ(sceneView(&scene, HoSceneZoom{}).scale, 0.5f);
}

// What is drawn at a scene point through the camera is hit at the screen point it lands on.
TEST_F(SceneViewTest, DrawingAndHitTestingAgree) {
  placeCamera(700, 300, 1.6f);
  HoSceneView view = sceneView(&scene, HoSceneZoom{});
  HoElement spot;
  setElementDefaults(&spot);
  spot.scene = &scene;
  spot.w.setNumber(4), spot.h.setNumber(4);
  spot.anchorX.setNumber(0.5f), spot.anchorY.setNumber(0.5f);
  for (float px : {100.0f, 512.0f, 900.0f}) {
    for (float py : {50.0f, 384.0f, 700.0f}) {
      spot.absX.setNumber(px), spot.absY.setNumber(py);
      float sx = (px - 512) * view.scale + 512 + view.tx;
      float sy = (py - 384) * view.scale + 384 + view.ty;
      EXPECT_TRUE(hitTestElement(&spot, sx, sy)) << px << "," << py;
      EXPECT_FALSE(hitTestElement(&spot, sx + 8, sy)) << px << "," << py;
    }
  }
}

}  // namespace
