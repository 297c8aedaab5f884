// The resolve pass: every unresolved word of the tree becomes its value; B blocks make
// their scope current, and a fun command's formal parameters become its body's locals.
#include <string>

#include "script/compile.h"
#include "script/format.h"
#include "script/parser.h"
#include "script/resolve.h"
#include "script/script.h"
#include "script/script_context.h"

void resolveList(HoScript *script, HoArray<HoCommand> &list);

namespace {

// Parameter 9 of a fun command is its body block; parameters 1 through 8 are formal names.
constexpr int32_t kBodyPosition = 9;  // of fun: fXXXXXXXXB

// Creates each %-named formal as a variable in the body's scope by making that scope current
// around findVariable. Names without a % are reported and skipped.
void declareFormals(HoScript *script, HoCommand *command) {
  HoValue &body = command->parameters[kBodyPosition];
  HoScope *scope = body.kind == kValueBlock ? body.block->scope : nullptr;
  for (int32_t i = 1; i < kBodyPosition; i++) {
    const HoValue &formal = command->parameters[i];
    if (formal.kind != kValueText) continue;
    if (formal.text[0] != '%') {
      reportScriptError(
          0,
          formatText("Formal function parameters must start with %% - %s", {formal.text}).c_str(),
          script, nullptr);
      continue;
    }
    // A body with no scope of its own gets no formal variables, although the % check still runs.
    if (!scope) continue;
    HoScope *outer = script->context->currentScope;
    script->context->currentScope = scope;
    findVariable(script, formal.text);
    script->context->currentScope = outer;
  }
}

// A block with no scope of its own resolves in the enclosing scope.
void resolveBlock(HoScript *script, HoBlock *block) {
  HoScriptContext *context = script->context;
  HoScope *outer = context->currentScope;
  if (block->scope) context->currentScope = block->scope;
  resolveList(script, block->commands);
  context->currentScope = outer;
}

void resolveCommand(HoScript *script, HoCommand *command) {
  const HoCommandSpec *spec = command->spec;
  for (int32_t i = 0; i < spec->parameterCount; i++) {
    HoValue *slot = &command->parameters[i];
    // Formals are created just before the body slot, so the body's words can find them in its
    // scope.
    if (spec->kind == kCommandFunction && i == kBodyPosition) declareFormals(script, command);
    if (slot->kind == kValueWord) {
      // The word in the slot is replaced by the value resolved for its signature letter.
      resolveParameter(script, spec->signature[i], slot->text, slot);
    } else if (slot->kind == kValueBlock) {
      // Nested blocks resolve recursively, each in its own scope if it has one.
      resolveBlock(script, slot->block);
    }
  }
}

}  // namespace

void resolveList(HoScript *script, HoArray<HoCommand> &list) {
  for (HoCommand *command : list) resolveCommand(script, command);
}
