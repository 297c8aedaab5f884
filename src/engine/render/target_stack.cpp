// The four-level render-target stack.
#include "engine/render/target_stack.h"

void KTargetStack::push(void *target) {
  // At full depth every entry shifts down one place, dropping entries_[0], the oldest, to make
  // room on top.
  if (count_ == kDepth) {
    for (int32_t i = 1; i < kDepth; i++) entries_[i - 1] = entries_[i];
    count_--;
  }
  entries_[count_++] = target;
}

void *KTargetStack::pop() {
  if (count_ > 0) count_--;
  return current();
}

bool KTargetStack::contains(const void *target) const {
  for (int32_t i = 0; i < count_; i++)
    if (entries_[i] == target) return true;
  return false;
}

void KTargetStack::remove(const void *target) {
  // Compacts in place and keeps the order, so removing the current target makes the entry below it
  // current.
  int32_t kept = 0;
  for (int32_t i = 0; i < count_; i++)
    if (entries_[i] != target) entries_[kept++] = entries_[i];
  count_ = kept;
}
