// Throughput of loading scripts: parse + resolve + declare of a generated scene script of
// more than 50,000 lines with nested blocks, includes and thousands of variables.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>

#include "scene/scene_registry.h"
#include "script/compile.h"
#include "script/parser.h"
#include "script/script_context.h"

namespace {

struct Library {
  std::map<std::string, std::string> files;
  size_t includedBytes = 0;
  size_t includedLines = 0;
  // Serves included files from memory. An unknown path returns false. The returned copy comes from
  // new[] and includes the terminating zero byte, which *size leaves out.
  static bool load(void *user, const char *path, char **buffer, uint32_t *size) {
    Library *self = static_cast<Library *>(user);
    auto found = self->files.find(path);
    if (found == self->files.end()) return false;
    *size = static_cast<uint32_t>(found->second.size());
    *buffer = new char[*size + 1];
    std::memcpy(*buffer, found->second.c_str(), *size + 1);
    return true;
  }
};

void keepFirst(void *user, const char *text) {
  std::string *first = static_cast<std::string *>(user);
  // Keeps only the first error message; the ones after it are dropped.
  if (first->empty()) *first = text;
}

size_t countLines(const std::string &text) {
  size_t lines = 0;
  // Counts newline characters. Every generated line ends with one, so the count equals the number
  // of lines.
  for (char c : text) lines += c == '\n';
  return lines;
}

// One task per element: handlers with nested if/else, loops, arithmetic on many globals,
// scene variables and locals, a member function, and an include of a shared handler.
std::string makeScript(int tasks) {
  std::string text;
  // Reserves about 900 bytes per task, so the string seldom needs to reallocate.
  text.reserve(static_cast<size_t>(tasks) * 900);
  text += "; generated benchmark script\ninit {\n  set #total 0\n  set ##started 1\n}\n";
  for (int i = 0; i < tasks; i++) {
    std::string n = std::to_string(i);
    std::string v = "#counter_" + n;
    text += "task task_" + n + " $obj_" + n + " {\n";
    text += "  fun .check %a %b {\n    if %a >= %b {\n      set " + v + " %a\n    }\n  }\n";
    text += "  on_click 3 {\n";
    text += "    add " + v + " 1\n";
    text += "    if " + v + " > 5 {\n";
    // The flag, key and signal names repeat every 97, 50 and 40 tasks, so many tasks share the
    // same globals.
    text += "      if ##flag_" + std::to_string(i % 97) + " = 1 {\n";
    text += "        set $obj_" + n + ".x 5f\n        set $obj_" + n + ".alpha 25t\n";
    text += "        print done " + v + " $obj_" + n + ".name\n";
    text += "      } else {\n        sub #total 1\n        call @task_" + n + ".check " + v +
            " 3\n      }\n";
    text += "      complete\n    } else {\n";
    // The loop runs from 1 to i % 10 + 1. For i = 23 it writes #grid[1,3] through #grid[4,3].
    text += "      for %i 1 " + std::to_string(i % 10 + 1) + " 1 {\n        set #grid[%i," +
            std::to_string(i % 10) + "] %i\n      }\n      enable\n    }\n  }\n";
    // Each task includes the shared handler, which the library serves from
    // data/scripts/use_handler.script.
    text += "  on_use ^key_" + std::to_string(i % 50) + " 2 {\n    include use_handler\n  }\n";
    text += "  on_completed {\n    signal !done_" + std::to_string(i % 40) +
            " 0.5\n    set #last c'office\n  }\n";
    text += "}\n";
  }
  text += "on !!always {\n  add #ticks 1\n}\n";
  return text;
}

void BM_ScriptParseCompile(benchmark::State &state) {
  const std::string text = makeScript(2400);
  Library library;
  library.files["data/scripts/use_handler.script"] =
      "add #uses 1\nif #uses > 3 {\n  msg use_hint 2\n}\ncomplete\n";
  const std::string &handler = library.files["data/scripts/use_handler.script"];
  const size_t includes = 2400;
  // Every task includes the handler once, so its 5 lines are counted 2400 times, which adds 12,000
  // lines.
  const size_t bytes = text.size() + includes * handler.size();
  const size_t lines = countLines(text) + includes * countLines(handler);
  for (auto _ : state) {
    // Context, registry and scene are built fresh in every iteration, so each parse starts empty,
    // and building them counts in the time.
    HoScriptContext context;
    std::string firstError;
    context.setErrorReporter(&keepFirst, &firstError);
    context.setFileLoader(&Library::load, &library);
    HoSceneRegistry registry(&context);
    registry.registerAllScenesFromText("data/scenes/office/office");
    HoScene *office = registry.findScene("office");
    HoScript *script = office->script;
    parseText(script, text.c_str(), script->root.commands, "office", HoInsert::kAppend);
    compileScript(script);
    // Stops at the first iteration that reports a script error and skips the benchmark with that
    // error's text.
    if (context.scriptErrorSeen()) {
      state.SkipWithError(firstError.c_str());
      break;
    }
    benchmark::DoNotOptimize(script->root.commands.count());
  }
  // The total byte count is the bytes of one parse times the number of iterations.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["lines"] = static_cast<double>(lines);
  // Iteration-invariant rate: the line count is multiplied by the iterations and divided by the
  // time, giving lines per second.
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ScriptParseCompile)->Unit(benchmark::kMillisecond);

}  // namespace
