// What the frame loop needs of a game world: its life-cycle flags and per-frame calls.
#pragma once

#include <cstdint>

class HoWorldBase {
 public:
  virtual ~HoWorldBase() = default;

  // Once a frame while active: input sampling, then the fixed steps, then drawing.
  virtual void sampleInput() = 0;
  // Runs this frame's update steps (see stepsFor) and returns how many ran.
  virtual int32_t update(int32_t frameSteps) = 0;
  virtual void draw() = 0;
  // Runs a hook function of the global script; nothing when no script declares it.
  virtual void callHook(const char *name) = 0;
  // The window lost the foreground: a dragged hidden object goes back, videos pause.
  virtual void onDeactivate() = 0;
  // The window is in front again: paused videos resume.
  virtual void onActivate() = 0;
  // Shutdown, before destruction: the running game of a gameplay scene is saved and the
  // survey launcher runs when configured.
  virtual void onShutdown() = 0;
  // The current scene's name for frame statistics; empty before the first scene.
  virtual const char *currentSceneName() const { return ""; }

  // Steps this frame: exactly one after the override was set (it is then cleared).
  int32_t stepsFor(int32_t frameSteps) {
    if (!oneStepOverride) return frameSteps;
    oneStepOverride = false;
    return 1;
  }

  bool ready = false;             // construction finished
  bool active = false;            // the window is active: the world updates and draws
  bool exitRequested = false;     // quit or restart asked for by a script
  bool restartRequested = false;
  bool closing = false;           // set at shutdown before destruction
  bool oneStepOverride = false;   // the next update runs exactly one step
  bool errorSeen = false;         // a script or data error was reported (--check)
};
