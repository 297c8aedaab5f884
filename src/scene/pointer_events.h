// What pointer input raises in the scripts: scene events, and the functions a scene's script
// offers for a click on nothing and the escape key.
#pragma once

struct HoScene;
struct HoElement;
struct HoFunction;
struct HoScript;

// Sets the event of that name pending in the scene's script, when the script knows it (a
// script that never names it has nothing waiting on it). It fires in this step's event phase.
void raiseSceneEvent(HoScene *scene, const char *name);

// Calls the function of the preferred scene's script, or the fallback scene's when the
// preferred one has none with content.
enum class HoSceneFunction { kDummyClick, kEscape };
void callSceneFunction(HoScene *preferred, HoScene *fallback, HoSceneFunction which);

// The declared function of that name of the script, or null; nothing is created.
HoFunction *declaredFunction(HoScript *script, const char *name);
