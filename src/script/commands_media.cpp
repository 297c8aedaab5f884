// Sounds and music: sound, music, pause_all_voice, pause_sounds.
#include "script/command_params.h"
#include "script/commands.h"
#include "script/script_context.h"

namespace {

HoCommandHost *hostOf(HoScript *script) { return script->context->runtime.host(); }

// Volume p1 (1 when absent), ignore-fade and stop flags from p2 and p3 rounded non-zero.
void sound(HoScript *script, HoCommand *command) {
  HoSound *sound = soundParameter(script, command, 0);
  if (!sound) return;
  hostOf(script)->playSound(sound, numberOr(script, command, 1, 1.0f), roundedOr(script, command, 2, 0) != 0,
                            roundedOr(script, command, 3, 0) != 0);
}

// The track (or none), its volume factor p1 (1 when absent), random seek when p2 rounds
// non-zero; it counts toward the step's other-busy count.
void music(HoScript *script, HoCommand *command) {
  script->context->runtime.otherBusy++;
  hostOf(script)->playMusic(soundParameter(script, command, 0), numberOr(script, command, 1, 1.0f),
                            roundedOr(script, command, 2, 0) != 0);
}

// 1 pauses, any other value resumes.
void pauseVoices(HoScript *script, HoCommand *command) {
  hostOf(script)->pauseVoices(roundedOr(script, command, 0, 0) == 1);
}

void pauseSounds(HoScript *script, HoCommand *command) {
  hostOf(script)->pauseEffects(roundedOr(script, command, 0, 0) == 1);
}

}  // namespace

void installMediaCommands() {
  setCommandHandler("sound", &sound);
  setCommandHandler("music", &music);
  setCommandHandler("pause_all_voice", &pauseVoices);
  setCommandHandler("pause_sounds", &pauseSounds);
}
