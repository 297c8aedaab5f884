// HoNameTable: interning of names; interned texts are compared by identity.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Copies of texts in chunks of 64 KB that live as long as the pool.
class HoStringPool {
 public:
  static constexpr size_t kChunkSize = 64 * 1024;
  const char *store(const char *text, size_t length);
  void clear();

 private:
  std::vector<std::unique_ptr<char[]>> chunks_;
  std::vector<std::unique_ptr<char[]>> large_;
  size_t used_ = kChunkSize;  // room left in the newest chunk is kChunkSize - used_
};

class HoNameTable {
 public:
  static constexpr uint32_t kChains = 6151;

  HoNameTable();
  ~HoNameTable();
  HoNameTable(const HoNameTable &) = delete;
  HoNameTable &operator=(const HoNameTable &) = delete;

  // The interned copy of text, entered when it is new.
  const char *intern(const char *text);
  const char *intern(const char *text, size_t length);
  // The interned copy of text, or null when it has never been interned.
  const char *find(const char *text) const;
  const char *find(const char *text, size_t length) const;

  int32_t count() const { return count_; }
  HoStringPool &pool() { return pool_; }

  static uint32_t hash(const char *text, size_t length);

 private:
  struct Node {
    Node *next;
    uint32_t length;
    const char *text;
  };
  const Node *lookup(const char *text, size_t length, uint32_t chain) const;

  Node *chains_[kChains];
  HoStringPool pool_;
  std::vector<std::unique_ptr<Node[]>> nodeBlocks_;
  int32_t nodesLeft_ = 0;
  int32_t count_ = 0;
};
