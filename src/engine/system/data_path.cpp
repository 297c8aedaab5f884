// makeDataPath and the shared path buffer.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/system/system.h"
#include "engine/system/system_state.h"

namespace system_state {

char *sharedPathBuffer() {
  static char buffer[KSystem::kPathSize];
  return buffer;
}

const char *returnSharedPath(const char *text) {
  char *buffer = sharedPathBuffer();
  snprintf(buffer, KSystem::kPathSize, "%s", text);
  return buffer;
}

}  // namespace system_state

// Game data names are relative to the data path. A leading "\" or ":" is dropped; a name
// beginning with "/" is an absolute path on Linux and, like a drive-letter path, is taken
// as it stands. Both separators are accepted; the result uses "/".
const char *KSystem::makeDataPath(const char *name) {
  char *buffer = system_state::sharedPathBuffer();
  if (!name) name = "";
  char scratch[kPathSize];
  snprintf(scratch, sizeof scratch, "%s", name);  // name may point into the shared buffer
  if (scratch[0] == '/') {
    snprintf(buffer, kPathSize, "%s", scratch);
  } else {
    const char *rest = scratch;
    if (rest[0] == '\\' || rest[0] == ':') rest++;
    if (rest[0] && rest[1] == ':') {
      snprintf(buffer, kPathSize, "%s", rest);
    } else {
      std::string joined = std::string(getDataPath()) + "/" + rest;
      snprintf(buffer, kPathSize, "%s", joined.c_str());  // cut to 259 characters
    }
  }
  for (char *c = buffer; *c; c++) {
    if (*c == '\\') *c = '/';
  }
  return buffer;
}
