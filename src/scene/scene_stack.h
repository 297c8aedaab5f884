// The stack of scenes in play: which scenes update in a step, in what order, and which are
// drawn in a frame, back to front, with their alpha and the black veil under each layer.
#pragma once

#include <cstdint>

struct HoNavigation;
struct HoScene;

// Game scene, current scene, four layers, HUD, over-HUD, pointers.
constexpr int32_t kMaxStackScenes = 9;

// The scenes to update this step, in order; returns how many. While paused only the game
// scene and the topmost layer's scene update.
int32_t scenesToUpdate(const HoNavigation &nav, bool paused, HoScene **scenes);

// One scene of the frame: drawn at alpha, after a full-screen black veil at veilAlpha when
// that is above 0.
struct HoStackDraw {
  HoScene *scene = nullptr;
  float alpha = 1.0f;
  float veilAlpha = 0.0f;
};

// The scenes to draw up to the over-HUD scene, back to front; returns how many. The
// dragged item, the pointer and the screen fade's veil follow them.
int32_t scenesToDraw(const HoNavigation &nav, HoStackDraw *draws);

// The current scene's "#no_hud" holds a number other than 0.
bool hudHidden(const HoNavigation &nav);
