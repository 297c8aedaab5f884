// Fuzzes the script parser and compiler: any bytes are parsed into a scene's script (the part
// after the first 0 byte is served as every included file), compiled, and every parameter
// of the tree is then followed and printed as command handlers would.
#include <cstdint>
#include <cstring>
#include <string>

#include "scene/scene_registry.h"
#include "script/compile.h"
#include "script/deref.h"
#include "script/parser.h"
#include "script/script_context.h"
#include "script/value_text.h"

namespace {

struct Included {
  std::string text;
  int loads = 0;
  static bool load(void *user, const char *, char **buffer, uint32_t *size) {
    Included *self = static_cast<Included *>(user);
    if (++self->loads > 64) return false;  // keeps each input quick
    *size = static_cast<uint32_t>(self->text.size());
    *buffer = new char[*size + 1];
    std::memcpy(*buffer, self->text.c_str(), *size + 1);
    return true;
  }
};

void ignore(void *, const char *) {}

void exercise(HoScript *script, HoArray<HoCommand> &list, int depth) {
  std::string text;
  for (HoCommand *command : list) {
    for (int32_t i = 0; i < command->spec->parameterCount; i++) {
      HoValue *slot = &command->parameters[i];
      if (slot->kind == kValueWord) __builtin_trap();  // the resolve pass leaves no word
      if (slot->kind == kValueBlock) {
        if (depth > 250) __builtin_trap();  // nesting is limited by the parser
        exercise(script, slot->block->commands, depth + 1);
        continue;
      }
      if (HoValue *place = deref(script, slot, HoCreate::kNo))
        appendValueText(script->context, text, *place);
      if (HoValue *place = deref(script, slot, HoCreate::kYes))
        appendValueText(script->context, text, *place);
      appendValueText(script->context, text, *slot);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string input(reinterpret_cast<const char *>(data), size);
  size_t split = input.find('\0');
  Included included;
  if (split != std::string::npos) included.text = input.substr(split + 1);
  std::string text = input.substr(0, split);

  HoScriptContext context;
  context.setErrorReporter(&ignore, nullptr);
  context.setFileLoader(&Included::load, &included);
  HoSceneRegistry registry(&context);
  registry.registerAllScenesFromText(
      "data/scenes/office/office\ndata/scenes/office/zz_desk/zz_desk");
  HoScene *office = registry.findScene("office");
  for (const char *name : {"door", "door_01", "key_02", "key_03"})
    registry.createElement(office, name);
  registry.createGroup(office, "grp")->members.append(office->elements[0]);

  HoScript *script = office->script;
  parseText(script, text.c_str(), script->root.commands, "office", HoInsert::kAppend);
  parseText(registry.gameScene->script, text.c_str(), registry.gameScene->script->root.commands,
            "inline", HoInsert::kAtFront);
  compileScript(script);
  compileScript(registry.gameScene->script);
  if (context.includeDepth != 0 || context.blockDepth != 0 || context.currentScope)
    __builtin_trap();
  exercise(script, script->root.commands, 0);
  exercise(registry.gameScene->script, registry.gameScene->script->root.commands, 0);
  return 0;
}
