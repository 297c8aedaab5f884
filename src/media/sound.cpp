// HoSound: the path conventions applied at set-up, and the payload's load and unload.
#include "media/sound.h"

#include <cstring>
#include <string>

#include "core/configuration.h"
#include "core/name_table.h"
#include "media/resource_cache.h"

namespace {

bool endsWith(const std::string &text, const char *suffix) {
  size_t length = std::strlen(suffix);
  return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

}  // namespace

void HoSound::setUp(HoResourceCache &cache) {
  std::string path;
  for (const char *c = keyPath; *c; c++) {
    if (*c == '@') {
      loop = 1;
    } else if (*c == '!') {
      voice = 1;
    } else {
      path += *c;
    }
  }
  loadPath = cache.names().intern(path.c_str());
  if (const HoConfiguration *volumes = cache.volumes()) {
    size_t slash = path.rfind('/');
    volumeEntry = volumes->findEntry(path.c_str() + (slash == std::string::npos ? 0 : slash + 1));
  }
  stream = endsWith(path, ".ogg") ? 1 : 0;
  // Variants keep the key path's "@" and "!", so each one is a loop or a voice like this one.
  std::string key = keyPath;
  size_t colon = key.find(':');
  if (cache.makingVariants() || colon == std::string::npos || colon + 1 >= key.size()) return;
  char digit = key[colon + 1];
  if (digit < '1' || digit > '9') return;
  variants.setGrowStep(10);
  cache.setMakingVariants(true);
  for (int32_t i = 1; i <= digit - '0'; i++) {
    char number[3] = {'0', static_cast<char>('0' + i), 0};  // "%.2d" of 1 to 9
    std::string variant = key.substr(0, colon) + number + key.substr(colon + 2);
    if (HoSound *sound = cache.getSound(variant.c_str(), HoAcquire::kNo)) variants.append(sound);
  }
  cache.setMakingVariants(false);
}

// FIXME: the payload (a sample or a stream) and the variants' loads arrive with the sound
// system; until then a sound loads nothing and plays nothing.
bool HoSound::load(HoResourceCache &) { return false; }

void HoSound::unload(HoResourceCache &) {}
