// The statement and handler operations of the command table, installed in it once.
#pragma once

#include <cstdint>

struct HoScript;
struct HoCommand;

// Fills the handler slot of every command that runs (idempotent).
void installCommandHandlers();

// One installer per group of commands.
void installControlCommands();
void installVariableCommands();
void installMathCommands();
void installOutputCommands();
void installTimingCommands();
void installTaskCommands();
void installHandlerCommands();
void installGameCommands();
void installElementCommands();
void installMediaCommands();
void installSceneCommands();
void installInventoryCommands();

// The comparison of if and while over parameters 0 to 2.
bool compareParameters(HoScript *script, HoCommand *command);
// while and for, stopping after maxRounds rounds (a bound only tools and fuzzers set);
// return the rounds run.
int64_t runWhileLoop(HoScript *script, HoCommand *command, int64_t maxRounds);
int64_t runForLoop(HoScript *script, HoCommand *command, int64_t maxRounds);
// The joined printed forms of the non-empty parameters first to last (set_text and
// set_input_text), interned.
const char *joinedText(HoScript *script, HoCommand *command, int32_t first, int32_t last);
