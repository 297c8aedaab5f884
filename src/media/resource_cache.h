// HoResourceCache: every file-backed asset of the world held once by path (textures, particle
// systems, sounds, videos, configurations), with reference-counted loading and the atlases.
#pragma once

#include <cstdint>
#include <memory>

#include "core/ho_array.h"
#include "core/resource_record.h"
#include "media/atlas.h"
#include "media/resource_pool.h"

class HoNameTable;
class HoConfiguration;
class HoTexture;
class HoSound;
class HoParticleSystem;
class HoVideo;
class HoPictureDecoder;

// Whether a getter acquires a record it has just created.
enum class HoAcquire : uint8_t { kNo, kYes };

class HoResourceCache {
 public:
  static constexpr uint32_t kBuckets = 6151;

  // Requests "data/sounds/volumes.cfg" at once. names is the world's name table, where
  // every path is interned.
  explicit HoResourceCache(HoNameTable &names);
  // Every record's payload is released ("Cleanup error." is logged for one that throws).
  ~HoResourceCache();
  HoResourceCache(const HoResourceCache &) = delete;
  HoResourceCache &operator=(const HoResourceCache &) = delete;

  // Find or create; none of them checks the kind of a record found under the path.
  HoTexture *getTexture(const char *path);                     // not acquired
  HoParticleSystem *getParticleSystem(const char *path);       // acquired when created
  HoSound *getSound(const char *path, HoAcquire acquire);      // acquired when created and asked
  HoVideo *getVideo(const char *path);                         // not acquired
  HoConfiguration *getConfiguration(const char *path);         // acquired when created
  // The record of that key path, or null.
  HoResource *find(const char *path) const;

  // Count + 1; the first user loads by the record's policy.
  void acquire(HoResource *record);
  // Count - 1; at 0 or below the payload is unloaded and the file's time and size forgotten.
  void release(HoResource *record);

  HoNameTable &names() { return names_; }
  // "data/game.cfg" once the world has requested it (texture set-up reads it); may be null.
  const HoConfiguration *gameConfig() const { return gameConfig_; }
  void setGameConfig(const HoConfiguration *config) { gameConfig_ = config; }
  // "textures.use_atlas" and "textures.use_dds" read as the integer 1.
  bool usesAtlases() const;
  bool usesDds() const;
  const HoConfiguration *volumes() const { return volumes_; }

  // Records in creation order.
  HoResource *first() const { return first_; }
  int32_t count() const { return count_; }

  // The atlases read from their maps, in list order.
  HoAtlasList &atlases() { return atlases_; }
  // The first entry of a loaded atlas with that key path, or null.
  const HoAtlasEntry *findAtlasEntry(const char *keyPath) const { return atlases_.findEntry(keyPath); }

  // Sounds playing in a loop (the sound command keeps them here).
  HoArray<HoSound> playingSounds;

  // While a sound's variants are made, they declare no variants of their own (a path with
  // many ":N" would otherwise make exponentially many records).
  bool makingVariants() const { return makingVariants_; }
  void setMakingVariants(bool on) { makingVariants_ = on; }

  // "--trace-resources": a log line for every load and unload.
  void setTracing(bool on) { tracing_ = on; }
  bool tracing() const { return tracing_; }

  // The decoder that prepares pictures ahead of their loads while a scene is acquired, or
  // null (pictures then decode one by one as they load).
  HoPictureDecoder *pictureDecoder() const { return decoder_.get(); }
  // Worker threads of the picture decoder; below 2 there is none.
  void setDecodeThreads(int32_t threads);

 private:
  template <typename T, typename... Args>
  T *findOrCreate(const char *path, HoResourcePool<T> &pool, bool *created, Args &&...args);
  void insert(HoResource *record, uint32_t bucket);
  void loadByPolicy(HoResource *record);
  void trace(const char *what, const HoResource *record) const;

  HoNameTable &names_;
  HoResource *buckets_[kBuckets] = {};
  HoResource *first_ = nullptr;
  HoResource *last_ = nullptr;
  int32_t count_ = 0;
  HoResourcePool<HoTexture> textures_;
  HoResourcePool<HoParticleSystem> particleSystems_;
  HoResourcePool<HoSound> sounds_;
  HoResourcePool<HoVideo> videos_;
  HoResourcePool<HoConfiguration> configurations_;
  const HoConfiguration *gameConfig_ = nullptr;
  HoConfiguration *volumes_ = nullptr;
  HoAtlasList atlases_;
  std::unique_ptr<HoPictureDecoder> decoder_;
  bool tracing_ = false;
  bool makingVariants_ = false;
};
