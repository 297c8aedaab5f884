// HoScriptContext: the world-level owner of the script language's state: the name table,
// the record pools, the error reporter and the script-error flag, the host and the global
// script, and the run-time context (current local scope, task and command).
#pragma once

#include <cstdint>

#include "core/name_table.h"
#include "script/command.h"
#include "script/pool.h"
#include "script/runtime.h"
#include "script/script.h"
#include "script/script_host.h"
#include "script/script_objects.h"
#include "script/value.h"
#include "script/variable.h"

class HoConfiguration;

// Receives every formatted script error and every print line; user is the installer's value.
using HoErrorReporter = void (*)(void *user, const char *text);
// Reads a whole data file (path as given to the file layer); the buffer ends with a 0 byte
// and is freed with delete[].
using HoFileLoader = bool (*)(void *user, const char *path, char **buffer, uint32_t *size);

class HoScriptContext {
 public:
  HoScriptContext();
  ~HoScriptContext();
  HoScriptContext(const HoScriptContext &) = delete;
  HoScriptContext &operator=(const HoScriptContext &) = delete;

  HoNameTable &names() { return names_; }
  const char *intern(const char *text) { return names_.intern(text); }
  const char *intern(const char *text, size_t length) { return names_.intern(text, length); }

  // Error reporting: the reporter (none by default) and the flag every error sets.
  void setErrorReporter(HoErrorReporter reporter, void *user);
  // Hands a line to the reporter (print output); reportError also sets the error flag.
  void report(const char *text);
  void reportError(const char *text);
  bool scriptErrorSeen() const { return scriptErrorSeen_; }
  void clearScriptErrorSeen() { scriptErrorSeen_ = false; }

  // Script files are read through KResource unless a loader is installed (tests, tools).
  void setFileLoader(HoFileLoader loader, void *user);
  bool loadFile(const char *path, char **buffer, uint32_t *size);

  // The layers above; never null (a host that knows nothing is used until one is set).
  HoScriptHost *host() const { return host_; }
  void setHost(HoScriptHost *host);

  // The script of the system scene "game", where global names live; null until registered.
  HoScript *globalScript = nullptr;
  // "data/game.cfg", for the "#!" and "#?" constants; null when there is none.
  const HoConfiguration *gameConfig = nullptr;

  // Run-time context shared by the passes and the run-time.
  HoScope *currentScope = nullptr;
  HoTask *currentTask = nullptr;
  HoCommand *currentCommand = nullptr;
  int32_t includeDepth = 0;  // texts being parsed right now: the top-level one and its includes
  int32_t includeCount = 0;  // files included since the current top-level parse began
  int32_t blockDepth = 0;    // blocks open in the parser, counted across included files
  HoRuntime runtime;         // busy counter, scan mode, pointer report, deferred blocks

  // Pools.
  HoValue *newValue() { return arena_.make<HoValue>(); }
  HoValue *newValues(int32_t count) { return arena_.makeArray<HoValue>(count); }
  template <typename T>
  T *newRecord() {
    return arena_.make<T>();
  }
  HoVariable *newVariable() { return arena_.make<HoVariable>(); }
  HoCommand *newCommand() { return arena_.make<HoCommand>(); }
  HoBlock *newBlock() { return blocks_.take(); }
  HoScope *newScope() { return scopes_.take(); }
  HoValueList *newList() { return lists_.take(); }
  HoTask *newTask() { return tasks_.take(); }
  HoFunction *newFunction() { return functions_.take(); }
  HoEvent *newEvent() { return events_.take(); }
  HoScript *newScript() { return scripts_.take(); }

 private:
  HoNameTable names_;
  HoArena arena_;
  HoRecordPool<HoBlock> blocks_;
  HoRecordPool<HoScope> scopes_;
  HoRecordPool<HoValueList> lists_;
  HoRecordPool<HoTask> tasks_;
  HoRecordPool<HoFunction> functions_;
  HoRecordPool<HoEvent> events_;
  HoRecordPool<HoScript> scripts_;
  HoScriptHost nullHost_;
  HoScriptHost *host_ = &nullHost_;
  HoErrorReporter reporter_ = nullptr;
  void *reporterUser_ = nullptr;
  HoFileLoader loader_ = nullptr;
  void *loaderUser_ = nullptr;
  bool scriptErrorSeen_ = false;
};
