// The archive password setting: built-in value, LUMENFALL_PAK_PASSWORD, or a password file.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/files/resource.h"
#include "engine/system/system.h"

namespace {

// The value the shipped archive is built with; lumenfall-pak uses the same setting.
constexpr char kBuiltInPassword[] = "Wv3X6UjkFCcRjtna0kMaIuL4XT1QEV08i6zXzIBeDwVgKd7Ce80RfCNW1HXx";
static_assert(sizeof kBuiltInPassword == 61);

// Zip archives keep at most 255 characters of the password, so the setting is cut there too.
constexpr size_t kPasswordSize = 256;

char explicitPassword[kPasswordSize] = "";
char currentPassword[kPasswordSize] = "";

}  // namespace

const char *KResource::getArchivePassword() {
  const char *source = kBuiltInPassword;
  const char *environment = getenv("LUMENFALL_PAK_PASSWORD");
  if (explicitPassword[0]) {
    source = explicitPassword;
  } else if (environment && environment[0]) {
    source = environment;
  }
  snprintf(currentPassword, sizeof currentPassword, "%s", source);
  return currentPassword;
}

void KResource::setArchivePassword(const char *password) {
  snprintf(explicitPassword, sizeof explicitPassword, "%s", password ? password : "");
}

bool KResource::setArchivePasswordFromFile(const char *path) {
  FILE *file = fopen(path, "rb");
  if (!file) {
    KSystem::log("Resource: cannot read password file '%s', ERROR", path);
    return false;
  }
  char line[kPasswordSize + 2] = "";
  bool read = fgets(line, sizeof line, file) != nullptr;
  fclose(file);
  line[strcspn(line, "\r\n")] = 0;
  if (!read || line[0] == 0) {
    KSystem::log("Resource: password file '%s' is empty, ERROR", path);
    return false;
  }
  setArchivePassword(line);
  return true;
}
