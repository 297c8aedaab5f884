// HoResource: the record of one file-backed asset shared through the world's resource cache
// by path (textures, particle systems, sounds, videos, configurations). The record lives as
// long as the world; its payload is loaded by the first user and unloaded by the last.
#pragma once

#include <cstdint>

class HoResourceCache;

enum HoResourceKind : uint8_t {
  kResourceTexture = 1,
  kResourceParticleSystem = 2,
  kResourceSound = 3,
  kResourceVideo = 4,
  kResourceConfiguration = 5,
};

// When the cache loads the payload of a record that is acquired.
enum class HoLoadPolicy : uint8_t {
  kNever = 0,
  kWhenChanged = 1,  // when the file's modification time or size differ from the last load
  kAlways = 2,
};

// Each kind keeps its own typed payload (a picture, a sound, a key table...); the cache
// only counts users and decides when to load and unload.
class HoResource {
 public:
  virtual ~HoResource() = default;

  // Frees the payload; used only when the cache is destroyed.
  virtual void releasePayload() {}
  virtual HoLoadPolicy loadPolicy() const { return HoLoadPolicy::kWhenChanged; }
  // Makes the payload from loadPath. False when the record has none afterwards: the cache
  // then forgets the file's time and size, so the next acquire tries again.
  virtual bool load(HoResourceCache &cache) {
    (void)cache;
    return false;
  }
  virtual void unload(HoResourceCache &cache) { (void)cache; }
  // Runs once when the cache creates the record, after both paths are set and before the
  // record is entered in the table (the kind's path conventions live here).
  virtual void setUp(HoResourceCache &cache) { (void)cache; }
  virtual bool hasPayload() const { return false; }

  HoResource *chainLink = nullptr;  // next record in the same hash bucket
  HoResource *listLink = nullptr;   // next record in creation order
  const char *keyPath = nullptr;    // interned: the path the record was asked for
  const char *loadPath = nullptr;   // interned: the path actually read
  int16_t referenceCount = 0;
  uint8_t kind = 0;  // HoResourceKind
  uint32_t fileTime = 0, fileSize = 0;
  uint32_t keyHash = 0;  // of keyPath: a chain compares texts only when the hashes agree
};
