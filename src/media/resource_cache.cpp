// HoResourceCache: the table of records by path, creation, reference counting and the
// load policies.
#include "media/resource_cache.h"

#include <cstring>

#include "core/configuration.h"
#include "core/name_table.h"
#include "engine/files/resource.h"
#include "engine/system/system.h"
#include "media/particle_system.h"
#include "media/picture_decoder.h"
#include "media/sound.h"
#include "media/texture.h"
#include "media/video.h"

namespace {

const char *kindName(uint8_t kind) {
  switch (kind) {
    case kResourceTexture:
      return "texture";
    case kResourceParticleSystem:
      return "particle system";
    case kResourceSound:
      return "sound";
    case kResourceVideo:
      return "video";
    default:
      return "configuration";
  }
}

}  // namespace

// The volumes table is requested here, before any sound can be created, because HoSound::setUp
// looks up its volume entry through volumes(); a sound set up while volumes_ is still null keeps
// no entry.
HoResourceCache::HoResourceCache(HoNameTable &names) : names_(names) {
  playingSounds.setGrowStep(10);
  volumes_ = getConfiguration("data/sounds/volumes.cfg");
}

// Only payloads are released here; the records themselves are destroyed afterwards, when the pool
// members are destroyed after this body.
HoResourceCache::~HoResourceCache() {
  decoder_.reset();
  for (HoResource *&bucket : buckets_) {
    for (HoResource *record = bucket; record; record = record->chainLink) {
      try {
        record->releasePayload();
      } catch (...) {
        KSystem::log("Cleanup error.");
      }
    }
    bucket = nullptr;
  }
  first_ = last_ = nullptr;
  count_ = 0;
}

// A hash match alone is not enough, since different paths can share a hash, so strcmp settles it.
// The bucket is hash % 6151.
HoResource *HoResourceCache::find(const char *path) const {
  if (!path) return nullptr;
  uint32_t hash = HoNameTable::hash(path, std::strlen(path));
  for (HoResource *record = buckets_[hash % kBuckets]; record; record = record->chainLink) {
    if (record->keyHash == hash && std::strcmp(record->keyPath, path) == 0) return record;
  }
  return nullptr;
}

// A record of another kind under the same path is the one the path stands for; the
// caller of the wrong kind gets nothing rather than a record it would misread.
template <typename T, typename... Args>
T *HoResourceCache::findOrCreate(const char *path, HoResourcePool<T> &pool, bool *created,
                                 Args &&...args) {
  *created = false;
  if (!path) return nullptr;
  if (HoResource *found = find(path)) return found->kind == T::kKind ? static_cast<T *>(found) : nullptr;
  T *record = pool.take(std::forward<Args>(args)...);
  // Both paths start as the interned request, and setUp may then change loadPath. A texture's may
  // become its ".dds" path, and a sound's loses its "@" and "!".
  record->keyPath = record->loadPath = names_.intern(path);
  record->keyHash = HoNameTable::hash(path, std::strlen(path));
  // setUp runs before insert, so records it creates are inserted first. For example, setting up
  // "door:3.wav" creates "door01.wav", "door02.wav" and "door03.wav", which enter the creation
  // list before "door:3.wav".
  record->setUp(*this);
  insert(record, record->keyHash % kBuckets);
  *created = true;
  return record;
}

// The record goes to the head of its bucket chain, so find meets the newest record first, and to
// the tail of the creation list that first() walks.
void HoResourceCache::insert(HoResource *record, uint32_t bucket) {
  record->chainLink = buckets_[bucket];
  buckets_[bucket] = record;
  record->listLink = nullptr;
  if (last_) {
    last_->listLink = record;
  } else {
    first_ = record;
  }
  last_ = record;
  count_++;
}

HoTexture *HoResourceCache::getTexture(const char *path) {
  bool created = false;
  return findOrCreate(path, textures_, &created);
}

HoParticleSystem *HoResourceCache::getParticleSystem(const char *path) {
  bool created = false;
  HoParticleSystem *record = findOrCreate(path, particleSystems_, &created);
  if (created) acquire(record);
  return record;
}

HoSound *HoResourceCache::getSound(const char *path, HoAcquire acquireIt) {
  bool created = false;
  HoSound *record = findOrCreate(path, sounds_, &created);
  if (created && acquireIt == HoAcquire::kYes) acquire(record);
  return record;
}

HoVideo *HoResourceCache::getVideo(const char *path) {
  bool created = false;
  return findOrCreate(path, videos_, &created);
}

HoConfiguration *HoResourceCache::getConfiguration(const char *path) {
  bool created = false;
  HoConfiguration *record = findOrCreate(path, configurations_, &created, &names_);
  if (created) acquire(record);
  return record;
}

void HoResourceCache::acquire(HoResource *record) {
  if (!record) return;
  // Only the move from 0 to 1 loads; later acquires just count.
  if (++record->referenceCount == 1) loadByPolicy(record);
}

// An unbalanced release (of a record nobody holds) changes nothing, so that the count
// cannot go below zero and keep the next acquire from loading.
void HoResourceCache::release(HoResource *record) {
  if (!record || record->referenceCount <= 0) return;
  if (--record->referenceCount > 0) return;
  record->unload(*this);
  // Zeroing time and size makes the next kWhenChanged load see a change. A file that stat cannot
  // read also gives 0 and 0, so it is never attempted.
  record->fileTime = record->fileSize = 0;
  trace("unloaded", record);
}

void HoResourceCache::loadByPolicy(HoResource *record) {
  HoLoadPolicy policy = record->loadPolicy();
  if (policy == HoLoadPolicy::kNever) return;
  if (policy == HoLoadPolicy::kWhenChanged) {
    KResourceStat status;
    uint32_t time = 0, size = 0;
    // The modification time is cut to 32 bits before it is compared and stored.
    if (KResource::stat(KSystem::makeDataPath(record->loadPath), &status)) {
      time = static_cast<uint32_t>(status.modificationTime);
      size = status.size;
    }
    if (time == record->fileTime && size == record->fileSize) return;
    // Time and size are stored before the load, so a success keeps them. A failure zeroes them
    // again so the next acquire retries.
    record->fileTime = time;
    record->fileSize = size;
  }
  if (record->load(*this)) {
    trace("loaded", record);
  } else {
    record->fileTime = record->fileSize = 0;
    trace("cannot load", record);
  }
}

void HoResourceCache::trace(const char *what, const HoResource *record) const {
  // Any kind not named in kindName is logged as "configuration".
  if (tracing_) KSystem::log("Resource: %s %s '%s'", what, kindName(record->kind), record->loadPath);
}

// One worker gains nothing over decoding on the main thread.
void HoResourceCache::setDecodeThreads(int32_t threads) {
  // The old decoder is destroyed before a new one is made, so at most one exists. A value of 0 or
  // 1 leaves none.
  decoder_.reset();
  if (threads >= 2) decoder_ = std::make_unique<HoPictureDecoder>(threads);
}

bool HoResourceCache::usesAtlases() const {
  // Without the game configuration this is false. A texture set up before setGameConfig therefore
  // keeps inAtlas at 0.
  return gameConfig_ && gameConfig_->getInteger("textures.use_atlas", 0) == 1;
}

bool HoResourceCache::usesDds() const {
  return gameConfig_ && gameConfig_->getInteger("textures.use_dds", 0) == 1;
}
