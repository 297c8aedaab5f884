// The memory data source.
#include <cstring>

#include "engine/video/video_data_source.h"

// seek keeps position_ at most size_, so size_ - position_ never wraps; at the end count is 0 and
// read returns 0.
int32_t KVideoMemorySource::read(void *buffer, int32_t bytes) {
  if (bytes <= 0) return 0;
  uint64_t count = size_ - position_;
  if (count > static_cast<uint64_t>(bytes)) count = static_cast<uint64_t>(bytes);
  if (count) memcpy(buffer, data_ + position_, count);
  position_ += count;
  return static_cast<int32_t>(count);
}
