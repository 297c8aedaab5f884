// HoSound: the path conventions applied at set-up, and the payload's load and unload.
#include "media/sound.h"

#include <cstring>
#include <string>

#include "core/configuration.h"
#include "core/name_table.h"
#include "engine/sound/sound.h"
#include "engine/system/system.h"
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

// A stream keeps its compressed file and decodes while it plays; a sample is decoded whole into
// one buffer. A sound with variants has no payload of its own: it loads each variant. Without
// a sound device nothing loads.
bool HoSound::load(HoResourceCache &cache) {
  releasePayload();
  if (KSound::isUnavailable()) return false;
  if (variants.count() > 0) {
    for (HoSound *variant : variants) variant->load(cache);
    return false;
  }
  sound = new KSound;
  const char *path = KSystem::makeDataPath(loadPath);
  bool loaded = stream ? sound->loadStream(path) : sound->loadSample(path, loop != 0, 1);
  if (!loaded) releasePayload();
  return loaded;
}

void HoSound::unload(HoResourceCache &cache) {
  if (sound) {
    if (stream) {
      sound->stop();
    } else {
      sound->stopSample();
    }
  }
  releasePayload();
  for (HoSound *variant : variants) variant->unload(cache);
}

void HoSound::releasePayload() {
  delete sound;
  sound = nullptr;
}
