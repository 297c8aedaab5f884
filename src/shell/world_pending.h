// completePending: every deferred action of a scene runs now, least time left first (before
// a game is saved, so that nothing pending is lost).
#pragma once

struct HoScene;
class HoScriptContext;

// Runs the scene script's timers and its elements' animation and fade actions, repeatedly
// choosing the one with the least time left, until none is left. After-animate actions and
// waits stay.
void completePending(HoScriptContext *context, HoScene *scene);
