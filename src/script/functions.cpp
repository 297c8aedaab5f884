// Function calls: arguments, formal parameters saved and restored, the owner task current,
// natives, hooks.
#include "script/functions.h"

#include "script/deref.h"
#include "script/script.h"
#include "script/script_context.h"
#include "script/task_runtime.h"

namespace {

// Position of the body block in a fun command; parameters 1 through 8 are the formals.
constexpr int32_t kBodyPosition = 9;  // of fun: fXXXXXXXXB

// given tells an empty argument slot apart from one whose value reads to nothing.
struct Arguments {
  HoValue values[kMaxArguments];
  bool given[kMaxArguments] = {};
};

// The formal-parameter variables of the function's body, looked up once per declaration.
HoVariable **formalsOf(HoFunction *function) {
  HoCommand *declaration = function->declaration;
  if (function->formalsOf == declaration) return function->formals;
  function->formalsOf = declaration;
  const HoValue &body = declaration->parameters[kBodyPosition];
  HoScope *scope = body.kind == kValueBlock && body.block ? body.block->scope : nullptr;
  for (int32_t i = 0; i < kMaxArguments; i++) {
    const HoValue &formal = declaration->parameters[i + 1];
    HoVariable *variable = nullptr;
    // A formal that is not %-named, or is not found in the body scope, maps to null and never
    // receives an argument.
    if (scope && formal.kind == kValueText && formal.text[0] == '%') variable = scope->variables.find(formal.text);
    function->formals[i] = variable;
  }
  return function->formals;
}

// Writes the given arguments into the formal variables, runs the body, then puts back the formals'
// earlier values. This way a nested call leaves the caller's parameters as they were.
void runDeclared(HoFunction *function, const Arguments &arguments, HoLocals locals) {
  HoCommand *declaration = function->declaration;
  const HoValue &body = declaration->parameters[kBodyPosition];
  if (body.kind != kValueBlock || !body.block) return;
  HoVariable **formals = formalsOf(function);
  HoValue remembered[kMaxArguments];
  for (int32_t i = 0; i < kMaxArguments; i++) {
    if (arguments.given[i] && formals[i]) remembered[i] = *formals[i]->value;
  }
  // kFresh empties the whole body scope before the arguments are written; kKeep leaves the other
  // locals from the last run.
  if (locals == HoLocals::kFresh && body.block->scope) emptyScope(body.block->scope);
  for (int32_t i = 0; i < kMaxArguments; i++) {
    if (arguments.given[i] && formals[i]) *formals[i]->value = arguments.values[i];
  }
  HoScriptContext *context = function->script->context;
  HoTask *previous = context->currentTask;
  // The owner task is current while the body runs, and the previous task is restored afterwards.
  if (function->ownerTask) setCurrentTask(context, function->ownerTask);
  runBlockAt(function->script, declaration, kBodyPosition, HoLocals::kKeep);
  if (function->ownerTask) setCurrentTask(context, previous);
  for (int32_t i = 0; i < kMaxArguments; i++) {
    if (arguments.given[i] && formals[i]) *formals[i]->value = remembered[i];
  }
}

}  // namespace

void callFunction(HoScript *caller, HoCommand *command, HoFunction *function) {
  if (function->native) {
    function->native(function->nativeScript ? function->nativeScript : caller, command);
    return;
  }
  if (!function->declaration) return;
  Arguments arguments;
  // Parameter 0 names the function, so arguments start at parameter 1 and are capped at
  // kMaxArguments.
  int32_t count = command->spec->parameterCount - 1;
  if (count > kMaxArguments) count = kMaxArguments;
  for (int32_t i = 0; i < count; i++) {
    HoValue *slot = &command->parameters[i + 1];
    if (slot->kind == kValueEmpty) continue;
    arguments.given[i] = true;
    // An argument that reads to nothing still counts as given, so its formal gets a default value.
    if (HoValue *value = deref(caller, slot, HoCreate::kNo)) arguments.values[i] = *value;
  }
  runDeclared(function, arguments, HoLocals::kFresh);
}

// Passes one value as the first argument and keeps the other locals; natives are not called.
void callFunctionWith(HoScriptContext *context, HoFunction *function, const HoValue *value) {
  (void)context;
  if (!function || !function->declaration || function->native) return;
  Arguments arguments;
  arguments.given[0] = true;
  if (value) arguments.values[0] = *value;
  runDeclared(function, arguments, HoLocals::kKeep);
}

HoFunction *findHook(HoScriptContext *context, const char *name) {
  HoScript *global = context->globalScript;
  // A name that was never interned cannot name a function, so the lookup stops early.
  const char *interned = context->names().find(name);
  if (!global || !interned) return nullptr;
  HoFunction *function = global->functions.find(interned);
  // A function with neither a body nor a native counts as absent.
  return function && (function->declaration || function->native) ? function : nullptr;
}

void callHook(HoScriptContext *context, const char *name) {
  HoFunction *function = findHook(context, name);
  if (function) callFunctionBare(function);
}

void callFunctionBare(HoFunction *function) {
  if (!function) return;
  if (function->native) {
    // A native called bare gets a null command.
    function->native(function->nativeScript ? function->nativeScript : function->script, nullptr);
    return;
  }
  if (function->declaration) runDeclared(function, Arguments{}, HoLocals::kFresh);
}

bool functionHasContent(const HoFunction *function) {
  if (!function) return false;
  if (function->native) return true;
  if (!function->declaration) return false;
  const HoValue &body = function->declaration->parameters[kBodyPosition];
  // A declared function has content only when its body holds at least one command; a native always
  // has content.
  return body.kind == kValueBlock && body.block && body.block->commands.count() > 0;
}

// The native then runs with this script instead of the caller's.
void bindNative(HoScript *script, const char *name, void (*native)(HoScript *, HoCommand *)) {
  HoFunction *function = findFunction(script, name);
  function->native = native;
  function->nativeScript = script;
}
