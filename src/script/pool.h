// Pools of the script records: everything taken lives exactly as long as its pool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

// Records with destructors (arrays inside them) come from a typed pool that destroys them
// all at once; addresses stay stable because a deque never moves its elements.
template <typename T>
class HoRecordPool {
 public:
  T *take() { return &records_.emplace_back(); }
  size_t count() const { return records_.size(); }

 private:
  std::deque<T> records_;
};

// Plain records (values, reference records, parameter arrays) are cut from 64 KB blocks.
class HoArena {
 public:
  static constexpr size_t kBlockSize = 64 * 1024;

  template <typename T>
  T *make() {
    static_assert(std::is_trivially_destructible_v<T>, "arena records are never destroyed");
    return new (allocate(sizeof(T), alignof(T))) T();
  }

  // count value-initialised records in one run.
  template <typename T>
  T *makeArray(size_t count) {
    static_assert(std::is_trivially_destructible_v<T>, "arena records are never destroyed");
    if (count == 0) return nullptr;
    T *first = static_cast<T *>(allocate(sizeof(T) * count, alignof(T)));
    for (size_t i = 0; i < count; i++) new (first + i) T();
    return first;
  }

 private:
  void *allocate(size_t size, size_t alignment) {
    size_t start = (used_ + alignment - 1) & ~(alignment - 1);
    if (blocks_.empty() || start + size > kBlockSize) {
      if (size > kBlockSize / 4) {
        // Large runs get a block of their own so the open block is not wasted.
        large_.push_back(std::make_unique<std::max_align_t[]>(size / sizeof(std::max_align_t) + 1));
        return large_.back().get();
      }
      blocks_.push_back(
          std::make_unique<std::max_align_t[]>(kBlockSize / sizeof(std::max_align_t)));
      start = 0;
    }
    used_ = start + size;
    return reinterpret_cast<char *>(blocks_.back().get()) + start;
  }

  std::vector<std::unique_ptr<std::max_align_t[]>> blocks_;
  std::vector<std::unique_ptr<std::max_align_t[]>> large_;
  size_t used_ = 0;
};
