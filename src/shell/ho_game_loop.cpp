// HoGame's main loop: one pass per frame — messages, the fixed-step clock, splash or world,
// presentation, and the way out.
#include <chrono>
#include <thread>

#include "engine/codecs/image.h"
#include "engine/sound/sound.h"
#include "engine/system/system.h"
#include "shell/frame_clock.h"
#include "shell/ho_game.h"
#include "shell/splash.h"
#include "shell/splash_timing.h"
#include "shell/world_interface.h"

namespace {

int64_t microsecondsNow() {
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

}  // namespace

bool HoGame::runFrame() {
  frameNumber++;
  frameStartMicroseconds_ = microsecondsNow();
  worldRan_ = false;
  input_.deliver(frameNumber, *window);  // scripted input comes before the frame's sampling
  if (suspended) {
    window->processMessages();
  } else {
    window->processMessages();
    frameMilliseconds = window->getFrameTime();
    frameSteps = advanceFrameClock(timeAccumulator, frameMilliseconds);
    if (splash) {
      runSplash();
    } else {
      if (!world) createWorld();
      runWorld();
    }
    endFrame();
  }
  if (window->isQuitRequested()) return shutdown();
  return false;
}

// The world is built on the first frame at or after the splash's end; building may take long,
// so the clock starts afresh after it. The splash stays until the world is ready.
void HoGame::runSplash() {
  splash->updateAndDraw();
  if (splash->elapsed < kSplashDuration) return;
  if (!world) createWorld();
  if (!world->ready) return;
  delete splash;
  splash = nullptr;
}

void HoGame::runWorld() {
  if (world->active) {
    int64_t limit = setup_.commandLine.steps;
    int32_t steps = frameSteps;
    if (limit >= 0 && steps > limit - totalSteps) steps = static_cast<int32_t>(limit - totalSteps);
    if (limit < 0 || totalSteps < limit) {
      int64_t start = microsecondsNow();
      world->sampleInput();
      stepsRun_ = world->update(steps);
      totalSteps += stepsRun_;
      int64_t updated = microsecondsNow();
      world->draw();
      updateMicroseconds_ = updated - start;
      drawMicroseconds_ = microsecondsNow() - updated;
      worldRan_ = true;
    }
    if (limit >= 0 && totalSteps >= limit) window->setQuitRequested(true);
  }
  if (world->exitRequested) {
    if (world->restartRequested) {
      delete world;  // the next frame builds a new one from the files, without the splash
      world = nullptr;
    } else {
      window->setQuitRequested(true);
    }
  }
}

void HoGame::endFrame() {
  window->setWorldView(0, 0, 0, 1, false);
  drawOverlay();
  takeScreenshots();
  // Headless: the sound of this frame's steps is mixed on the virtual clock.
  if (setup_.commandLine.headless) KSound::advanceVirtualClock(frameMilliseconds);
  std::this_thread::yield();
  window->flipBackBuffer(true);
  if (frameStats_ && worldRan_ && world) {
    frameStats_->record(frameNumber, stepsRun_, updateMicroseconds_, drawMicroseconds_,
                        microsecondsNow() - frameStartMicroseconds_, world->currentSceneName());
  }
}

void HoGame::takeScreenshots() {
  for (const HoScreenshotRequest &request : setup_.commandLine.screenshots) {
    if (request.frame != frameNumber) continue;
    if (!window->saveBackBuffer(request.path.c_str(), K_IMAGE_PNG, 0, 0)) {
      KSystem::log("Game: cannot write screenshot %s, ERROR", request.path.c_str());
    }
  }
}
