// HoRuntime: the pool of deferred blocks; the command handlers are installed with the first
// run-time made.
#include "script/runtime.h"

#include "script/commands.h"

HoRuntime::HoRuntime() {
  installCommandHandlers();
  collected.reserve(64);
}

HoRuntime::~HoRuntime() = default;

HoDeferred *HoRuntime::takeDeferred() {
  if (freeDeferred_.empty()) return &deferredPool_.emplace_back();
  HoDeferred *deferred = freeDeferred_.back();
  freeDeferred_.pop_back();
  return deferred;
}

// Keeps the record (and the capacity of its saved values) for the next one.
void HoRuntime::freeDeferred(HoDeferred *deferred) {
  deferred->script = nullptr;
  deferred->command = nullptr;
  deferred->block = nullptr;
  deferred->owner = nullptr;
  deferred->scope = nullptr;
  deferred->saved.clear();
  deferred->countdown = 0;
  deferred->event = nullptr;
  deferred->fx = 0;
  freeDeferred_.push_back(deferred);
}
