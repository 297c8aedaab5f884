// The tar entry stream: seek and tell on a position, reads from the archive file.
#include <algorithm>
#include <cstring>

#include "engine/files/archive_tar.h"
#include "engine/files/stream_position.h"

int32_t KResourceFileTar::seek(int32_t whence, int32_t offset) {
  position_ = seekedPosition(position_, size_, whence, offset);
  return K_RES_OK;
}

int32_t KResourceFileTar::tell(int32_t *position) {
  *position = position_;
  return K_RES_OK;
}

// Bytes before the entry read as zeros; bytes past its end are not delivered. Reading
// exactly at the end is no error; any other short read is.
int32_t KResourceFileTar::read(void *buffer, int32_t length) {
  if (!file_) return K_RES_ERR_NOT_AVAILABLE;
  if (length < 0) return K_RES_ERR_IO;
  char *out = static_cast<char *>(buffer);
  int64_t position = position_;
  bool startsAtEnd = position == size_;
  int64_t delivered = 0;
  if (position < 0) {
    delivered = std::min<int64_t>(-position, length);
    memset(out, 0, static_cast<size_t>(delivered));
    position += delivered;
  }
  int64_t inEntry = std::min<int64_t>(length - delivered, static_cast<int64_t>(size_) - position);
  if (inEntry > 0) {
    delivered += file_->readAt(dataOffset_ + position, out + delivered, inEntry);
  }
  position_ = static_cast<int32_t>(static_cast<int64_t>(position_) + length);
  return delivered == length || startsAtEnd ? K_RES_OK : K_RES_ERR_IO;
}
