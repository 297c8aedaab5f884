// HoNameTable and HoStringPool.
#include "core/name_table.h"

#include <cstring>

const char *HoStringPool::store(const char *text, size_t length) {
  size_t needed = length + 1;
  char *out;
  // Only texts of 65536 bytes or more, counting the NUL, take this path.
  if (needed > kChunkSize) {
    // An oversized text gets a block of its own; the open chunk stays open.
    large_.push_back(std::make_unique<char[]>(needed));
    out = large_.back().get();
  } else {
    // When the room left is too small, the rest of the current chunk is abandoned. Since used_
    // starts at kChunkSize, the first store always allocates.
    if (kChunkSize - used_ < needed) {
      chunks_.push_back(std::make_unique<char[]>(kChunkSize));
      used_ = 0;
    }
    out = chunks_.back().get() + used_;
    used_ += needed;
  }
  std::memcpy(out, text, length);
  out[length] = 0;
  return out;
}

void HoStringPool::clear() {
  chunks_.clear();
  large_.clear();
  // Setting used_ to kChunkSize makes the next short store open a new chunk.
  used_ = kChunkSize;
}

// Every chain starts empty.
HoNameTable::HoNameTable() { std::memset(chains_, 0, sizeof chains_); }
HoNameTable::~HoNameTable() = default;

uint32_t HoNameTable::hash(const char *text, size_t length) {
  uint32_t h = static_cast<uint32_t>(length);
  // Lengths below 32 give step 1, which hashes every byte. Longer texts sample every step-th byte,
  // so length 100 gives step 3 and hashes 33 bytes.
  uint32_t step = (static_cast<uint32_t>(length) >> 5) | 1;
  const signed char *c = reinterpret_cast<const signed char *>(text);
  for (int64_t l = static_cast<int64_t>(length); l >= static_cast<int64_t>(step); l -= step) {
    // Bytes are read as signed, so codes above 127 add a negative amount.
    h = h ^ ((h << 5) + (h >> 2) + static_cast<uint32_t>(static_cast<int32_t>(*c++)));
  }
  return h;
}

const HoNameTable::Node *HoNameTable::lookup(const char *text, size_t length,
                                             uint32_t chain) const {
  for (const Node *node = chains_[chain]; node; node = node->next) {
    // The length check comes first, so texts that share a prefix never match.
    if (node->length == length && std::memcmp(node->text, text, length) == 0) return node;
  }
  return nullptr;
}

const char *HoNameTable::find(const char *text) const {
  return text ? find(text, std::strlen(text)) : nullptr;
}

const char *HoNameTable::find(const char *text, size_t length) const {
  const Node *node = lookup(text, length, hash(text, length) % kChains);
  return node ? node->text : nullptr;
}

const char *HoNameTable::intern(const char *text) {
  return text ? intern(text, std::strlen(text)) : nullptr;
}

const char *HoNameTable::intern(const char *text, size_t length) {
  uint32_t chain = hash(text, length) % kChains;
  // An existing entry returns its stored pointer, which makes equal texts identical pointers.
  if (const Node *node = lookup(text, length, chain)) return node->text;
  if (nodesLeft_ == 0) {
    // Nodes come from blocks of 256 that never move, so chain links stay valid as the table grows.
    nodeBlocks_.push_back(std::make_unique<Node[]>(256));
    nodesLeft_ = 256;
  }
  Node *node = &nodeBlocks_.back()[256 - nodesLeft_--];
  node->text = pool_.store(text, length);
  node->length = static_cast<uint32_t>(length);
  // The new node is pushed at the head of its chain.
  node->next = chains_[chain];
  chains_[chain] = node;
  count_++;
  return node->text;
}
