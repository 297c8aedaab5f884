// HoPictureDecoder: the queue of prepared pictures, read on the main thread a few ahead of
// their loads and decoded on the worker pool; the loads take them in order.
#include "media/picture_decoder.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/files/resource.h"
#include "engine/render/graphic.h"
#include "engine/system/system.h"
#include "engine/system/worker_pool.h"
#include "media/resource_cache.h"
#include "media/texture.h"

namespace {

struct Job {
  HoTexture *texture = nullptr;
  std::string path;  // the data path the load reads
  KGraphic *picture = nullptr;
  char *bytes = nullptr;
  uint32_t size = 0;
  std::string log;  // what reading and decoding logged, replayed when the load takes it
  bool unread = false;
  bool done = false;  // guarded by the state's lock
};

// Whether the acquire about to run will load this texture from its file: nobody holds it,
// no atlas serves it, and its file exists and differs from the one last loaded.
bool willLoadFromFile(HoResourceCache &cache, HoTexture *texture, KResourceStat &status) {
  if (texture->referenceCount != 0) return false;
  if (texture->inAtlas) {
    const HoAtlasEntry *entry = cache.findAtlasEntry(texture->keyPath);
    if (entry && entry->atlas->pages.get(entry->page - 1)) return false;
  }
  if (!KResource::stat(KSystem::makeDataPath(texture->loadPath), &status)) return false;
  return texture->inAtlas || static_cast<uint32_t>(status.modificationTime) != texture->fileTime ||
         status.size != texture->fileSize;
}

}  // namespace

struct HoPictureDecoder::State {
  std::unique_ptr<KWorkerPool> pool;
  std::vector<std::unique_ptr<Job>> jobs;  // in the order the loads will come
  std::unordered_map<HoTexture *, size_t> index;
  size_t submitted = 0;  // jobs[0, submitted) have been read and handed to the pool
  size_t window = 0;     // how far reading runs ahead of the loads
  std::mutex lock;
  std::condition_variable finished;

  void submitUpTo(size_t end);
  void read(Job *job);
  void wait(Job *job);
};

HoPictureDecoder::HoPictureDecoder(int32_t threads) : state_(new State) {
  if (threads > 0) state_->pool = std::make_unique<KWorkerPool>(threads);
  // Enough decoded pictures waiting for every worker to stay busy while the main thread
  // uploads, and no more: they hold their pixels until taken.
  state_->window = static_cast<size_t>(2 * threads + 2);
}

HoPictureDecoder::~HoPictureDecoder() {
  discardAll();
  delete state_;
}

int32_t HoPictureDecoder::threads() const { return state_->pool ? state_->pool->threads() : 0; }

void HoPictureDecoder::prepare(HoResourceCache &cache, HoTexture *texture) {
  State &s = *state_;
  KResourceStat status;
  if (!s.pool || !texture || s.index.count(texture) || !willLoadFromFile(cache, texture, status)) return;
  auto job = std::make_unique<Job>();
  job->texture = texture;
  job->path = KSystem::makeDataPath(texture->loadPath);
  s.index[texture] = s.jobs.size();
  s.jobs.push_back(std::move(job));
  s.submitUpTo(s.window);
}

void HoPictureDecoder::State::submitUpTo(size_t end) {
  if (end > jobs.size()) end = jobs.size();
  for (; submitted < end; submitted++) read(jobs[submitted].get());
}

// The picture is made here, as pictures join the renderer's list on the main thread only.
void HoPictureDecoder::State::read(Job *job) {
  KSystem::captureThreadLog(&job->log);
  bool read = KResource::loadFile(job->path.c_str(), &job->bytes, &job->size);
  KSystem::captureThreadLog(nullptr);
  job->picture = read ? KGraphic::create() : nullptr;
  if (!job->picture) {
    delete[] job->bytes;
    job->bytes = nullptr;
    job->unread = true;
    job->done = true;
    return;
  }
  pool->submit([this, job] {
    KSystem::captureThreadLog(&job->log);
    job->picture->loadFromMemory(job->path.c_str(), reinterpret_cast<const uint8_t *>(job->bytes),
                                 job->size, K_LOAD_DECODE_ONLY);
    KSystem::captureThreadLog(nullptr);
    delete[] job->bytes;
    job->bytes = nullptr;
    std::lock_guard<std::mutex> guard(lock);
    job->done = true;
    finished.notify_all();
  });
}

void HoPictureDecoder::State::wait(Job *job) {
  std::unique_lock<std::mutex> guard(lock);
  finished.wait(guard, [job] { return job->done; });
}

// A picture that could not be read is not handed over: the load then reads the file itself
// and writes the same lines a load always writes.
KGraphic *HoPictureDecoder::takePrepared(HoTexture *texture) {
  State &s = *state_;
  auto found = s.index.find(texture);
  if (found == s.index.end()) return nullptr;
  size_t at = found->second;
  s.index.erase(found);
  s.submitUpTo(at + s.window + 1);
  Job *job = s.jobs[at].get();
  s.wait(job);
  KGraphic *picture = job->picture;
  job->picture = nullptr;
  if (picture) KSystem::replayLog(job->log);
  job->log.clear();
  return picture;
}

bool HoPictureDecoder::upload(KGraphic *picture, const char *loadPath) {
  return picture->loadFromFile(KSystem::makeDataPath(loadPath), K_LOAD_UPLOAD_DECODED);
}

void HoPictureDecoder::discardAll() {
  State &s = *state_;
  for (size_t i = 0; i < s.submitted; i++) {
    Job *job = s.jobs[i].get();
    s.wait(job);
    delete job->picture;
  }
  s.jobs.clear();
  s.index.clear();
  s.submitted = 0;
}
