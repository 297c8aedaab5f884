// HoArray: the growable pointer array of the game code (order not kept on removal).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

template <typename T>
class HoArray {
 public:
  HoArray() = default;
  HoArray(const HoArray &) = delete;
  HoArray &operator=(const HoArray &) = delete;
  ~HoArray() { std::free(storage_); }

  int32_t count() const { return count_; }
  int32_t capacity() const { return capacity_; }
  int32_t growStep() const { return growStep_; }
  void setGrowStep(int32_t step) { growStep_ = step > 0 ? step : 1; }

  T *operator[](int32_t index) const { return storage_[index]; }
  T *get(int32_t index) const {
    return index >= 0 && index < count_ ? storage_[index] : nullptr;
  }
  T **begin() const { return storage_; }
  T **end() const { return storage_ + count_; }

  void append(T *item) { insertAt(count_, item); }

  // Opens a slot at index (growing until the index fits); the count becomes the larger of
  // count + 1 and index + 1.
  void insertAt(int32_t index, T *item) {
    if (index < 0) return;
    if (count_ >= capacity_ || index >= capacity_) grow(index);
    if (index < count_) {
      std::memmove(storage_ + index + 1, storage_ + index, sizeof(T *) * (count_ - index));
    }
    storage_[index] = item;
    count_ = count_ + 1 > index + 1 ? count_ + 1 : index + 1;
  }

  // Moves the last entry into the freed slot.
  void removeAt(int32_t index) {
    if (index < 0 || index >= count_) return;
    storage_[index] = storage_[count_ - 1];
    storage_[count_ - 1] = nullptr;
    count_--;
  }

  // Removes the first slot holding item; false when it is not there.
  bool remove(T *item) {
    int32_t index = indexOf(item);
    if (index < 0) return false;
    removeAt(index);
    return true;
  }

  int32_t indexOf(const T *item) const {
    for (int32_t i = 0; i < count_; i++) {
      if (storage_[i] == item) return i;
    }
    return -1;
  }

  void clear() { count_ = 0; }

 private:
  // The capacity grows until the index fits, each time by half the capacity or by the grow
  // step when that is more: short arrays grow by the step, long ones geometrically, so that
  // appending stays amortised constant time whatever the step (realloc may copy each time).
  void grow(int32_t index) {
    int64_t capacity = capacity_;
    do {
      capacity += capacity / 2 > growStep_ ? capacity / 2 : growStep_;
    } while (capacity <= index || capacity <= count_);
    if (capacity > INT32_MAX) capacity = INT32_MAX;
    T **storage = capacity > index
                      ? static_cast<T **>(std::realloc(storage_, sizeof(T *) * size_t(capacity)))
                      : nullptr;
    if (!storage) std::abort();
    std::memset(storage + capacity_, 0, sizeof(T *) * size_t(capacity - capacity_));
    storage_ = storage;
    capacity_ = int32_t(capacity);
  }

  T **storage_ = nullptr;
  int32_t count_ = 0;
  int32_t capacity_ = 0;
  int32_t growStep_ = 10;
};
