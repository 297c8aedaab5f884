// Helpers for script tests: a context that collects reported lines, and a compact text
// form of command trees and values to compare against.
#pragma once

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "script/command.h"
#include "script/compile.h"
#include "script/parser.h"
#include "script/script.h"
#include "script/script_context.h"
#include "script/value_text.h"

namespace script_test {

// Collects everything handed to the error reporter.
struct Reports {
  // Every text the reporter received, in the order it arrived; tests read it and clear it
  // directly.
  std::vector<std::string> lines;
  // Matches the reporter's plain function signature: user is the Reports given at install, and the
  // text is copied into a std::string so it need not live past the call.
  static void collect(void *user, const char *text) {
    static_cast<Reports *>(user)->lines.push_back(text);
  }
  // The context keeps this pointer, so the Reports must stay at its address for as long as the
  // context may report.
  void installOn(HoScriptContext &context) { context.setErrorReporter(&Reports::collect, this); }
  std::string joined() const {
    std::string out;
    // The newline goes only between lines: {"a", "b"} gives "a\nb", and no lines give an empty
    // string.
    for (const std::string &line : lines) out += (out.empty() ? "" : "\n") + line;
    return out;
  }
};

// Declared ahead because dumpValue prints a block's commands through dumpList, which in turn
// prints values.
inline std::string dumpList(const HoArray<HoCommand> &list);

// Words bare, texts quoted, numbers printed, blocks in braces, references by their parts.
inline std::string dumpValue(const HoValue &value) {
  // Nested parts go through dumpValue again, so an index whose base is the variable x and whose
  // positions are the numbers 2 and 5 prints as v:x[2,5].
  switch (value.kind) {
    case kValueEmpty:
      return "_";
    case kValueNumber: {
      std::string out;
      appendNumberText(out, value.number);
      return out;
    }
    case kValueText:
      return "'" + std::string(value.text) + "'";
    case kValueWord:
      return value.text;
    case kValueBlock:
      return "{" + dumpList(value.block->commands) + "}";
    case kValueVariable:
      return "v:" + std::string(value.variable->name);
    case kValueFunction:
      return "f:" + std::string(value.function->name);
    case kValueTask:
      // A task may have no name; it then prints as just t:.
      return "t:" + std::string(value.task->name ? value.task->name : "");
    case kValueEvent:
      return "a:" + std::string(value.event->name);
    case kValueIndex:
      return dumpValue(value.index->base) + "[" + dumpValue(value.index->first) +
             (value.index->hasSecond ? "," + dumpValue(value.index->second) : "") + "]";
    case kValueProperty:
      return dumpValue(value.property->base) + "." + value.property->name;
    case kValueSceneObject:
      return dumpValue(value.sceneObject->scene) +
             "::" + std::to_string(value.sceneObject->objectKind) + ":" +
             dumpValue(value.sceneObject->name);
    case kValueList:
      return "list";
    default:
      // Kinds without a form of their own print their number, with :none added when the pointer is
      // null.
      return "kind" + std::to_string(value.kind) + (value.pointer ? "" : ":none");
  }
}

inline std::string dumpCommand(const HoCommand &command) {
  std::string out = command.spec->name;
  int32_t used = command.spec->parameterCount;
  while (used > 0 && command.parameters[used - 1].kind == kValueEmpty) used--;
  for (int32_t i = 0; i < used; i++) out += " " + dumpValue(command.parameters[i]);
  return out;
}

inline std::string dumpList(const HoArray<HoCommand> &list) {
  std::string out;
  // Commands are joined with "; ", so the separator appears only between them.
  for (const HoCommand *command : list) out += (out.empty() ? "" : "; ") + dumpCommand(*command);
  return out;
}

// Script files served from memory by path ("data/scripts/lib.script").
struct MemoryFiles {
  std::map<std::string, std::string> files;
  static bool load(void *user, const char *path, char **buffer, uint32_t *size) {
    auto &files = static_cast<MemoryFiles *>(user)->files;
    auto found = files.find(path);
    // A path not in the map makes the load fail.
    if (found == files.end()) return false;
    *size = static_cast<uint32_t>(found->second.size());
    *buffer = new char[*size + 1];
    std::memcpy(*buffer, found->second.c_str(), *size + 1);
    return true;
  }
  void installOn(HoScriptContext &context) { context.setFileLoader(&MemoryFiles::load, this); }
};

// A context with one script named "test" (and a global script "game"), collecting reports.
struct Fixture {
  HoScriptContext context;
  Reports reports;
  MemoryFiles files;
  HoScript *global;
  HoScript *script;

  // The reporter and loader go in before any script exists, and the global script is set on the
  // context before "test" is created.
  Fixture() {
    reports.installOn(context);
    files.installOn(context);
    global = createScript(&context, nullptr, "game");
    context.globalScript = global;
    script = createScript(&context, nullptr, "test");
  }
  std::string parse(const std::string &text) {
    // Text is appended to the root, so a second call adds to what the first parsed, and the dump
    // covers the whole root.
    parseText(script, text.c_str(), script->root.commands, "test", HoInsert::kAppend);
    return dumpList(script->root.commands);
  }
  std::string compile(const std::string &text) {
    // Compiles the whole script after parsing, then dumps the root as compiled.
    parse(text);
    compileScript(script);
    return dumpList(script->root.commands);
  }
};

}  // namespace script_test
