// Inventory: pick, use, untake.
#include "script/command_params.h"
#include "script/commands.h"
#include "script/script_context.h"

namespace {

HoCommandHost *hostOf(HoScript *script) { return script->context->runtime.host(); }

// An item is picked at once; an element (marked as changed) starts its flight or its
// hidden-object find, signalling the event p1 when it ends. With an element as p1 instead,
// p0 is found for p1's hidden-object entry. The block is not run here.
void pick(HoScript *script, HoCommand *command) {
  const HoValue *what = readParameter(script, command, 0);
  if (!what || !what->pointer || (what->kind != kValueItem && what->kind != kValueElement)) return;
  if (what->kind == kValueElement) script->context->host()->markElementChanged(what->element);
  hostOf(script)->pick(script, *what, eventParameter(script, command, 1), elementParameter(script, command, 1));
}

// Item p0 (or the item in use) loses round(p1) pieces, 1 when absent.
void use(HoScript *script, HoCommand *command) {
  const HoValue *count = readParameter(script, command, 1);
  bool given = count && count->kind == kValueNumber;
  hostOf(script)->useItem(itemParameter(script, command, 0), given ? count->asInteger() : 1, given);
}

void untake(HoScript *script, HoCommand *) { hostOf(script)->untake(); }

}  // namespace

void installInventoryCommands() {
  setCommandHandler("pick", &pick);
  setCommandHandler("use", &use);
  setCommandHandler("untake", &untake);
}
