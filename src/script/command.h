// HoCommandSpec (the built-in command table), HoCommand and HoBlock: the parsed command tree.
#pragma once

#include <cstdint>

#include "core/ho_array.h"
#include "script/value.h"

struct HoScript;
struct HoCommand;
struct HoScope;

// Runs one command; filled in by the run-time, null for declarations.
using HoCommandHandler = void (*)(HoScript *script, HoCommand *command);

enum HoCommandKind : int32_t {
  kCommandStatement = 0,
  kCommandInclude = 1,
  kCommandInit = 2,
  kCommandFunction = 3,
  kCommandTask = 4,
  kCommandOn = 5,
  kCommandHandler = 6,
  kCommandOnCompleted = 7,
};

struct HoCommandSpec {
  int32_t kind;
  const char *name;
  const char *signature;  // one parameter letter per position
  HoCommandHandler handler;
  int32_t parameterCount;  // length of signature, computed once
};

struct HoCommand {
  const HoCommandSpec *spec = nullptr;
  HoValue *parameters = nullptr;  // spec->parameterCount slots
};

// A command list in source order; a B block also has its local scope.
struct HoBlock {
  HoArray<HoCommand> commands;
  HoScope *scope = nullptr;
};

// The table, in its search order, ending with a row whose name is empty.
HoCommandSpec *commandTable();
int32_t commandCount();
// The row named exactly name (case-sensitive), or null.
const HoCommandSpec *findCommandSpec(const char *name);
const HoCommandSpec *findCommandSpec(const char *name, size_t length);
// Installs the run-time operation of a command; false when no command has that name.
bool setCommandHandler(const char *name, HoCommandHandler handler);
