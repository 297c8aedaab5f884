// HoPictureDecoder: decodes the pictures a scene is about to load on a pool of worker
// threads, ahead of their loads; each load then only uploads (on the main thread), so
// entering a scene waits about as long as its slowest pictures rather than for all in turn.
#pragma once

#include <cstdint>

class KGraphic;
class HoTexture;
class HoResourceCache;

class HoPictureDecoder {
 public:
  // threads workers (0: none; every prepare is then ignored and loads decode as they come).
  explicit HoPictureDecoder(int32_t threads);
  ~HoPictureDecoder();
  HoPictureDecoder(const HoPictureDecoder &) = delete;
  HoPictureDecoder &operator=(const HoPictureDecoder &) = delete;

  // Queues the picture of a texture that the next acquire will load from its file; a
  // texture already held, served by an atlas or whose file is unchanged or missing is left
  // alone. Files are read on the main thread, a few ahead of the loads.
  void prepare(HoResourceCache &cache, HoTexture *texture);
  // The prepared picture of this texture once decoded, with the log lines its reading and
  // decoding wrote replayed now, in the order a load would have written them; null when it
  // was not prepared. The caller uploads it (upload) and owns it.
  KGraphic *takePrepared(HoTexture *texture);
  // The main thread's half of a load: the decoded pixels into a texture. False when the
  // picture could not be decoded or uploaded.
  bool upload(KGraphic *picture, const char *loadPath);
  // Forgets every prepared picture that no load took (waiting for its decode); their log
  // lines are dropped, as no load wrote them.
  void discardAll();

  int32_t threads() const;

 private:
  struct State;
  State *state_;
};
