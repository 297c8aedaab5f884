// HoResourcePool: records of one kind carved from blocks of 100, destroyed together with the
// pool; a record's address never changes.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

template <typename T>
class HoResourcePool {
 public:
  static constexpr size_t kBlock = 100;

  HoResourcePool() = default;
  HoResourcePool(const HoResourcePool &) = delete;
  HoResourcePool &operator=(const HoResourcePool &) = delete;
  ~HoResourcePool() { clear(); }

  template <typename... Args>
  T *take(Args &&...args) {
    if (used_ == kBlock || blocks_.empty()) {
      blocks_.push_back(std::make_unique<Slot[]>(kBlock));
      used_ = 0;
    }
    return new (&blocks_.back()[used_++]) T(std::forward<Args>(args)...);
  }

  size_t count() const { return blocks_.empty() ? 0 : (blocks_.size() - 1) * kBlock + used_; }

  // Destroys every record, newest first, and frees the blocks.
  void clear() {
    for (size_t b = blocks_.size(); b-- > 0;) {
      size_t filled = b + 1 == blocks_.size() ? used_ : kBlock;
      for (size_t i = filled; i-- > 0;) std::launder(reinterpret_cast<T *>(&blocks_[b][i]))->~T();
    }
    blocks_.clear();
    used_ = 0;
  }

 private:
  struct Slot {
    alignas(T) unsigned char bytes[sizeof(T)];
  };
  std::vector<std::unique_ptr<Slot[]>> blocks_;
  size_t used_ = 0;
};
