// HoScriptContext: construction (built-in names first), reporting and file loading.
#include "script/script_context.h"

#include "engine/files/resource.h"
#include "engine/system/system.h"

HoScriptContext::HoScriptContext() {
  // Built-in names go in first; later look-ups of them compare by identity.
  HoCommandSpec *table = commandTable();
  // Takes one name from each of the commandCount() entries of commandTable().
  for (int32_t i = 0; i < commandCount(); i++) names_.intern(table[i].name);
}

HoScriptContext::~HoScriptContext() = default;

void HoScriptContext::setErrorReporter(HoErrorReporter reporter, void *user) {
  reporter_ = reporter;
  reporterUser_ = user;
}

void HoScriptContext::report(const char *text) {
  // With no reporter installed, the text is dropped.
  if (reporter_) reporter_(reporterUser_, text);
}

void HoScriptContext::reportError(const char *text) {
  // The flag stays set until clearScriptErrorSeen, so a caller can check after a whole pass
  // whether any error was reported.
  report(text);
  scriptErrorSeen_ = true;
}

void HoScriptContext::setFileLoader(HoFileLoader loader, void *user) {
  loader_ = loader;
  loaderUser_ = user;
}

bool HoScriptContext::loadFile(const char *path, char **buffer, uint32_t *size) {
  // An installed loader takes over completely: if it fails, its result is returned and KResource
  // is not tried.
  if (loader_) return loader_(loaderUser_, path, buffer, size);
  return KResource::loadFile(KSystem::makeDataPath(path), buffer, size);
}

// Passing null restores the host that answers nothing, which keeps host() non-null.
void HoScriptContext::setHost(HoScriptHost *host) { host_ = host ? host : &nullHost_; }
