// HoNameIndex and HoNamedList: records found by their interned name in constant time.
#pragma once

#include <cstdint>
#include <vector>

#include "core/ho_array.h"

// Open-addressing map from an interned name (compared by identity) to a record.
class HoNameIndex {
 public:
  void *find(const char *name) const {
    if (slots_.empty()) return nullptr;
    size_t mask = slots_.size() - 1;
    for (size_t i = hash(name) & mask;; i = (i + 1) & mask) {
      if (slots_[i].name == name) return slots_[i].record;
      if (!slots_[i].name) return nullptr;
    }
  }

  // Keeps the first record entered for a name.
  void insert(const char *name, void *record) {
    if ((used_ + 1) * 4 > slots_.size() * 3) grow();
    size_t mask = slots_.size() - 1;
    for (size_t i = hash(name) & mask;; i = (i + 1) & mask) {
      if (slots_[i].name == name) return;
      if (!slots_[i].name) {
        slots_[i] = {name, record};
        used_++;
        return;
      }
    }
  }

 private:
  struct Slot {
    const char *name = nullptr;
    void *record = nullptr;
  };

  static size_t hash(const char *name) {
    uint64_t bits = reinterpret_cast<uintptr_t>(name);
    return static_cast<size_t>((bits >> 3) * 0x9E3779B97F4A7C15ull >> 20);
  }

  void grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.resize(old.empty() ? 16 : old.size() * 2);
    used_ = 0;
    for (const Slot &slot : old) {
      if (slot.name) insert(slot.name, slot.record);
    }
  }

  std::vector<Slot> slots_;
  size_t used_ = 0;
};

// A HoArray of records (in the order they were added) with an index on their name field.
// Small lists are scanned; the index is built once a list grows past a few entries.
template <typename T>
class HoNamedList {
 public:
  static constexpr int32_t kScanLimit = 8;

  explicit HoNamedList(int32_t growStep = 10) { items_.setGrowStep(growStep); }

  T *find(const char *name) const {
    if (items_.count() <= kScanLimit) {
      for (T *item : items_) {
        if (item->name == name) return item;
      }
      return nullptr;
    }
    return static_cast<T *>(index_.find(name));
  }

  void append(T *item) {
    items_.append(item);
    if (items_.count() == kScanLimit + 1) {
      for (T *each : items_) index_.insert(each->name, each);
    } else if (items_.count() > kScanLimit + 1) {
      index_.insert(item->name, item);
    }
  }

  const HoArray<T> &items() const { return items_; }
  int32_t count() const { return items_.count(); }

 private:
  HoArray<T> items_;
  HoNameIndex index_;
};
