// The game's life cycle: quit, restart, survey, save_wallpapers, save_soundtrack.
#include <cmath>

#include "script/command_params.h"
#include "script/commands.h"
#include "script/script_context.h"

namespace {

HoCommandHost *hostOf(HoScript *script) { return script->context->runtime.host(); }

void quit(HoScript *script, HoCommand *) { hostOf(script)->requestQuit(); }

// The restart target is the full name of scene p0, or "" when p0 is not a scene.
void restart(HoScript *script, HoCommand *command) {
  HoScene *scene = sceneParameter(script, command, 0);
  const char *name = scene ? script->context->host()->sceneName(scene) : nullptr;
  hostOf(script)->requestRestart(name ? name : "");
}

void survey(HoScript *script, HoCommand *) { hostOf(script)->runSurvey(); }

// Wallpaper number p0 in size p1, each a number truncated toward zero; both must be non-zero.
void saveWallpapers(HoScript *script, HoCommand *command) {
  double number = std::trunc(numberOr(script, command, 0, 0.0f));
  double size = std::trunc(numberOr(script, command, 1, 0.0f));
  if (number == 0.0 || size == 0.0 || std::fabs(number) > 1e9 || std::fabs(size) > 1e9) return;
  hostOf(script)->saveWallpaper(script, static_cast<int32_t>(number), static_cast<int32_t>(size));
}

void saveSoundtrack(HoScript *script, HoCommand *) { hostOf(script)->saveSoundtrack(script); }

}  // namespace

void installGameCommands() {
  setCommandHandler("quit", &quit);
  setCommandHandler("restart", &restart);
  setCommandHandler("survey", &survey);
  setCommandHandler("save_wallpapers", &saveWallpapers);
  setCommandHandler("save_soundtrack", &saveSoundtrack);
}
