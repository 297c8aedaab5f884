// The script parser: script text to command trees, file inclusion and error reports.
#pragma once

#include <cstdint>

#include "core/ho_array.h"
#include "script/command.h"

struct HoScript;

enum class HoInsert : uint8_t { kAppend, kAtFront };

// Nesting limits that keep any input from exhausting the stack.
constexpr int32_t kMaxBlockDepth = 200;
constexpr int32_t kMaxIncludeDepth = 16;
// Files one top-level text may include in all, so includes that fan out cannot run away.
constexpr int32_t kMaxIncludesPerText = 4096;

// Parses a whole text into target. Top-level commands are appended, or each inserted at
// index 0 with kAtFront (generated declarations that must precede the files).
void parseText(HoScript *script, const char *text, HoArray<HoCommand> &target,
               const char *sourceName, HoInsert insert);
// Parses the data file at path (e.g. "data/scripts/common_pre.script") into target; a file
// that cannot be read is skipped without a message.
void parseFile(HoScript *script, const char *path, HoArray<HoCommand> &target,
               const char *sourceName);

// "Error in script %s, line %d: message" (source "<console>" when null), or
// "Error: message" for a line below 1; to the reporter, setting the script-error flag.
void reportScriptError(int32_t line, const char *message, HoScript *script, const char *sourceName);
