// HoSplash: loading the logo and drawing it with the fade of the splash clock.
#include "shell/splash.h"

#include <cstdint>

#include "engine/render/graphic.h"
#include "engine/render/render_device.h"
#include "engine/system/system.h"
#include "engine/window/input.h"
#include "engine/window/window.h"
#include "shell/ho_game.h"
#include "shell/splash_timing.h"

HoSplash::HoSplash(HoGame &game) : game_(game) {
  if (!game_.window || !KRenderDevice::isReady()) return;  // nothing to draw on
  image_ = KGraphic::create();
  if (!image_) return;
  if (image_->loadFromFile(KSystem::makeDataPath(kLogoPath))) {
    image_->setSmoothing(true);
    image_->setWrapMode(K_WRAP_CLAMP);
  } else {
    delete image_;
    image_ = nullptr;
  }
}

HoSplash::~HoSplash() { delete image_; }

void HoSplash::updateAndDraw() {
  elapsed = advanceSplash(elapsed, game_.frameMilliseconds, KInput::isLeftButtonDown());
  draw();
}

// The screen is cleared to black first (the back buffer holds nothing defined after a
// present). Below full opacity the logo is laid down in black before the faded copy, so that
// it fades from and to black rather than showing through itself.
void HoSplash::draw() {
  if (!game_.window) return;
  game_.window->setClearColor(0, 0, 0, 1);
  game_.window->setWorldView(0, 0, 0, 1, true);
  if (!image_) return;
  auto x = static_cast<int16_t>((1024 - image_->getWidth()) * 0.5f);
  auto y = static_cast<int16_t>((768 - image_->getHeight()) * 0.5f);
  float w = image_->getWidth(), h = image_->getHeight();
  auto a = static_cast<float>(splashOpacity(elapsed));
  if (a < 1) {
    image_->setColor(0, 0, 0, 1);
    image_->drawRegionBlended(0, 0, w, h, x, y, false, false);
  }
  image_->setColor(1, 1, 1, a);
  image_->drawRegionBlended(0, 0, w, h, x, y, false, false);
}
