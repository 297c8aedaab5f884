// The engine's built-in strings: error, crash-report and dialog texts.
#include <cstring>

#include "shell/kgame.h"

namespace {

struct BuiltinString {
  const char *id;
  const char *text;
};

// Texts are printf-style formats; their % placeholders are left for the caller to fill.
constexpr BuiltinString kStrings[] = {
    {"BUILTIN_ERR_FILE", "Error opening file: %s"},
    {"BUILTIN_REPORT_CAPTION", "Crash report"},
    {"BUILTIN_ASSERTION", "Assertion failed at %s:%d"},
    {"BUILTIN_CRASH", "Exception 0x%08x (%s)"},
    {"BUILTIN_CRASH_PARAM", "Exception data: 0x%08x"},
    {"BUILTIN_REPORT_BODY", "OS: %s\nRenderer: %s\n\nStack trace:"},
    {"BUILTIN_REPORT_SEND", "Report to developer"},
    {"BUILTIN_REPORT_QUIT", "Quit"},
    {"BUILTIN_REPORT_EMAIL_SUBJECT", "%s crash report"},
};

}  // namespace

// Linear search by exact, case-sensitive id; a null or unknown id gives null.
const char *findBuiltinString(const char *id) {
  if (!id) return nullptr;
  for (const BuiltinString &entry : kStrings) {
    if (std::strcmp(entry.id, id) == 0) return entry.text;
  }
  return nullptr;
}

const char *KGame::getBuiltinString(const char *id) {
  const char *text = findBuiltinString(id);
  // An unknown id is logged but still returns null, so callers must cope with a missing text.
  if (!text) KSystem::log("Game: unknown built-in string ID '%s'", id ? id : "(null)");
  return text;
}
