// The zip entry stream: every operation works on the decompressed entry in memory.
#include <algorithm>
#include <cstring>

#include "engine/files/archive_zip.h"
#include "engine/files/stream_position.h"

int32_t KResourceFileZip::seek(int32_t whence, int32_t offset) {
  position_ = seekedPosition(position_, size_, whence, offset);
  return K_RES_OK;
}

int32_t KResourceFileZip::tell(int32_t *position) {
  *position = position_;
  return K_RES_OK;
}

// Bytes outside the entry read as zeros; only a read that starts at or past the end fails.
int32_t KResourceFileZip::read(void *buffer, int32_t length) {
  if (length < 0) return K_RES_ERR_IO;
  char *out = static_cast<char *>(buffer);
  int64_t position = position_;
  bool startsPastEnd = length > 0 && position >= size_;
  int64_t done = 0;
  if (position < 0) {
    done = std::min<int64_t>(-position, length);
    memset(out, 0, static_cast<size_t>(done));
    position += done;
  }
  int64_t inEntry = std::min<int64_t>(length - done, static_cast<int64_t>(size_) - position);
  if (inEntry > 0) {
    memcpy(out + done, data_ + position, static_cast<size_t>(inEntry));
    done += inEntry;
  }
  memset(out + done, 0, static_cast<size_t>(length - done));
  position_ = static_cast<int32_t>(static_cast<int64_t>(position_) + length);
  return startsPastEnd ? K_RES_ERR_IO : K_RES_OK;
}
