// HoParticleSystem: loading the effect file over the record's settings.
#include "media/particle_system.h"

#include "engine/files/resource.h"
#include "engine/system/system.h"

// params.name points at keyPath, so the reader's log lines name the effect; it is set before any
// load.
void HoParticleSystem::setUp(HoResourceCache &) { params.name = keyPath; }

bool HoParticleSystem::load(HoResourceCache &) {
  char *buffer = nullptr;
  uint32_t size = 0;
  // On failure loaded_ is false, so hasPayload reports nothing, and the settings stay as they
  // were.
  if (!KResource::loadFile(KSystem::makeDataPath(loadPath), &buffer, &size)) {
    KSystem::log("Particles: cannot read %s, WARNING", loadPath ? loadPath : "(none)");
    loaded_ = false;
    return false;
  }
  loadFromMemory(reinterpret_cast<const uint8_t *>(buffer), size);
  // The buffer can be freed here because readParticleParams copies the bytes into its own text.
  delete[] buffer;
  return true;
}

void HoParticleSystem::unload(HoResourceCache &) { loaded_ = false; }

void HoParticleSystem::loadFromMemory(const uint8_t *data, size_t size) {
  // Falls back to keyPath when the name is unset, for example when loadFromMemory runs before
  // setUp.
  readParticleParams(data, size, params.name ? params.name : keyPath, params);
  loaded_ = true;
}
