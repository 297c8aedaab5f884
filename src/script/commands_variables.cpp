// Assignment and texts: set, set_text, get_local_text; element groups: group_add, group_remove.
#include <string>

#include "script/command_params.h"
#include "script/commands.h"
#include "script/script_context.h"
#include "script/value_text.h"

namespace {

// The target takes p1's kind and payload; a p1 that follows to nothing empties it.
void set(HoScript *script, HoCommand *command) {
  // Without storage to write at parameter 0, set does nothing.
  HoValue *target = targetParameter(script, command, 0);
  if (!target) return;
  const HoValue *value = readParameter(script, command, 1);
  if (value) {
    *target = *value;
  } else {
    target->clear();
  }
}

void setText(HoScript *script, HoCommand *command) {
  HoValue *target = targetParameter(script, command, 0);
  if (!target) return;
  // Every parameter from 1 through the last is joined into one text.
  target->setText(joinedText(script, command, 1, command->spec->parameterCount - 1));
}

// The localized text of the key; a missing one gives a text with no content.
void getLocalText(HoScript *script, HoCommand *command) {
  HoValue *target = targetParameter(script, command, 0);
  if (!target) return;
  const char *key = textParameter(script, command, 1);
  // With no key text, the host is never asked.
  const char *text = key ? script->context->runtime.host()->localText(key) : nullptr;
  target->setText(script->context->intern(text ? text : ""));
}

// Both group commands take the group at parameter 1. The host's member array is edited in place.
HoArray<HoElement> *groupOf(HoScript *script, HoCommand *command) {
  HoElementGroup *group = groupParameter(script, command, 1);
  return group ? script->context->runtime.host()->groupMembers(group) : nullptr;
}

void groupAdd(HoScript *script, HoCommand *command) {
  HoElement *element = elementParameter(script, command, 0);
  HoArray<HoElement> *members = groupOf(script, command);
  // The indexOf check keeps each element in a group at most once.
  if (element && members && members->indexOf(element) < 0) members->append(element);
}

void groupRemove(HoScript *script, HoCommand *command) {
  HoElement *element = elementParameter(script, command, 0);
  HoArray<HoElement> *members = groupOf(script, command);
  if (element && members) members->remove(element);
}

}  // namespace

// Joins the parameters from first through last, both included. Slots left empty in the command are
// skipped, and a parameter that reads to nothing adds a '?'. Example: "x", then an empty slot,
// then an unknown variable gives "x?".
const char *joinedText(HoScript *script, HoCommand *command, int32_t first, int32_t last) {
  std::string text;
  for (int32_t i = first; i <= last; i++) {
    if (command->parameters[i].kind == kValueEmpty) continue;
    const HoValue *value = readParameter(script, command, i);
    if (value) {
      appendValueText(script->context, text, *value);
    } else {
      text += '?';
    }
  }
  // The returned pointer comes from the context, not from the local string that goes out of scope
  // here.
  return script->context->intern(text.c_str(), text.size());
}

void installVariableCommands() {
  setCommandHandler("set", &set);
  setCommandHandler("set_text", &setText);
  setCommandHandler("get_local_text", &getLocalText);
  setCommandHandler("group_add", &groupAdd);
  setCommandHandler("group_remove", &groupRemove);
}
