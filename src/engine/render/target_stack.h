// The render-target stack: the current target and up to three targets it interrupted.
#pragma once

#include <cstdint>

class KTargetStack {
 public:
  static constexpr int32_t kDepth = 4;

  // The new target becomes current; when four are held already the oldest is dropped.
  void push(void *target);
  // Removes the current target; returns the one it interrupted (now current), or null.
  void *pop();
  void *current() const { return count_ > 0 ? entries_[count_ - 1] : nullptr; }
  int32_t count() const { return count_; }
  bool contains(const void *target) const;
  // Drops every entry that is target (a picture being destroyed or released).
  void remove(const void *target);
  void clear() { count_ = 0; }

 private:
  void *entries_[kDepth] = {};
  int32_t count_ = 0;
};
