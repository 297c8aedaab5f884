// Output: print to the message reporter; msg and msg_top hand a message to the interface.
#include <string>

#include "core/configuration.h"
#include "core/numbers.h"
#include "script/command_params.h"
#include "script/commands.h"
#include "script/functions.h"
#include "script/script_context.h"
#include "script/value_text.h"

namespace {

// Used when no game configuration is loaded, and as the default for hud.msg.default_time.
constexpr float kDefaultMessageSeconds = 6.0f;

// The printed forms of the written parameters, one space before each after position 0.
void print(HoScript *script, HoCommand *command) {
  std::string text;
  // Every parameter slot of the spec is visited. Unwritten slots are skipped without adding a
  // space, and a written one that cannot be read prints '?'. Example: p0 empty and p1 "x" print "
  // x".
  for (int32_t i = 0; i < command->spec->parameterCount; i++) {
    if (command->parameters[i].kind == kValueEmpty) continue;
    if (i > 0) text += ' ';
    const HoValue *value = readParameter(script, command, i);
    if (value) {
      appendValueText(script->context, text, *value);
    } else {
      text += '?';
    }
  }
  script->context->report(text.c_str());
}

void message(HoScript *script, HoCommand *command, HoMessagePlace place) {
  HoScriptContext *context = script->context;
  const char *key = textParameter(script, command, 0);
  // The configured default applies only when parameter 1 is not given as a number.
  float fallback = context->gameConfig ? context->gameConfig->getReal("hud.msg.default_time", kDefaultMessageSeconds)
                                       : kDefaultMessageSeconds;
  int32_t steps = secondsToSteps(numberOr(script, command, 1, fallback));
  // The msg_show hook runs only for a positive duration, receiving parameter 2, which may be null.
  // The message itself goes to the host even with zero steps.
  if (steps > 0) {
    if (HoFunction *show = findHook(context, "msg_show")) callFunctionWith(context, show, readParameter(script, command, 2));
  }
  // A missing key is sent as empty text.
  context->runtime.host()->showMessage(key ? key : "", steps, place);
}

void msg(HoScript *script, HoCommand *command) { message(script, command, HoMessagePlace::kNormal); }
void msgTop(HoScript *script, HoCommand *command) { message(script, command, HoMessagePlace::kTop); }

}  // namespace

void installOutputCommands() {
  setCommandHandler("print", &print);
  setCommandHandler("msg", &msg);
  setCommandHandler("msg_top", &msgTop);
}
