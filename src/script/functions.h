// Calling functions: declared ones with their formal parameters, natives, and the hooks the
// engine calls in the global script.
#pragma once

#include <cstdint>

struct HoScript;
struct HoCommand;
struct HoFunction;
struct HoValue;
class HoScriptContext;

constexpr int32_t kMaxArguments = 8;

// The call command: a native runs with the command; a declared function gets the values of
// the command's arguments in its formal parameters for the call (their earlier values come
// back afterwards) and runs its body with its other locals emptied.
void callFunction(HoScript *caller, HoCommand *command, HoFunction *function);
// Runs a declared function with one argument in its first formal parameter, without emptying
// its locals; natives and undeclared functions do nothing. value may be null (empty).
void callFunctionWith(HoScriptContext *context, HoFunction *function, const HoValue *value);
// Runs a function without arguments, its locals emptied first; a native runs without a
// calling command; an undeclared function does nothing.
void callFunctionBare(HoFunction *function);
// Whether the function does anything when called: native, or declared with a body that holds
// at least one command.
bool functionHasContent(const HoFunction *function);
// The global script's function of that name, when a script declares it or it is native.
HoFunction *findHook(HoScriptContext *context, const char *name);
// Runs that function without arguments; nothing when no script declares it.
void callHook(HoScriptContext *context, const char *name);
// Makes the script's function of that name run native with that script.
void bindNative(HoScript *script, const char *name, void (*native)(HoScript *, HoCommand *));
