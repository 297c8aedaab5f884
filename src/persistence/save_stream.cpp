// HoSaveStream: blocks, primitive values, strings and the header.
#include "persistence/save_stream.h"

#include <cstring>

#include "core/name_table.h"
#include "persistence/save_scramble.h"

// Implements HoSaveStream over a growing byte vector when writing and a borrowed buffer when
// reading. Every value passes through block, which on writing appends the payload, scrambles it at
// its file position and adds the check byte. On reading, block verifies the check byte, then
// copies and unscrambles. Field values are assigned only when resolving, structure values in every
// mode. After the first fail, every later block returns false.
HoSaveStream::HoSaveStream(HoSaveWorld *world, HoNameTable *names, int32_t version)
    : world(world), writing(true), resolving(false), version(version), names_(names) {}

// Reading starts at kSaveVersion until header takes the file's version; a null data pointer gives
// size 0, so the first block fails with "file ends inside a block".
HoSaveStream::HoSaveStream(HoSaveWorld *world, HoNameTable *names, const uint8_t *data, size_t size,
                           HoStreamMode mode)
    : world(world),
      writing(false),
      resolving(mode == HoStreamMode::kApply),
      version(kSaveVersion),
      names_(names),
      in_(data),
      size_(data ? size : 0) {}

bool HoSaveStream::fail(const char *what) {
  if (!failed_) {
    failed_ = true;
    error_ = std::string(what) + " at byte " + std::to_string(position());
  }
  return false;
}

bool HoSaveStream::block(uint8_t *bytes, size_t n) {
  if (failed_) return false;
  if (n > static_cast<size_t>(kMaxBlockSize)) return fail("block too long");
  // Key and check byte depend on the block's start offset, so a block written at offset 12 only
  // verifies when read at offset 12.
  uint32_t at = static_cast<uint32_t>(position());
  if (writing) {
    size_t start = out_.size();
    out_.insert(out_.end(), bytes, bytes + n);
    out_.push_back(scrambleBlock(at, out_.data() + start, n));
    return true;
  }
  // The extra byte is the check byte: a 4-byte word needs 5 bytes left.
  if (remaining() < n + 1) return fail("file ends inside a block");
  const uint8_t *stored = in_ + position_;
  if (blockCheckByte(at, stored, n) != stored[n]) return fail("wrong check byte");
  std::memcpy(bytes, stored, n);
  unscrambleBlock(at, bytes, n);
  position_ += n + 1;
  return true;
}

bool HoSaveStream::byte(uint8_t &value) {
  uint8_t data = value;
  if (!block(&data, 1)) return false;
  if (resolving || writing) value = data;
  return true;
}

bool HoSaveStream::structure(uint8_t &value) {
  uint8_t data = value;
  if (!block(&data, 1)) return false;
  value = data;
  return true;
}

// Little-endian 32 bits.
bool HoSaveStream::word(int32_t &value, bool assign) {
  uint32_t bits = static_cast<uint32_t>(value);
  uint8_t data[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16),
                     static_cast<uint8_t>(bits >> 24)};
  if (!block(data, 4)) return false;
  // data[3] is widened before shifting by 24 so a byte of 0x80 or more does not overflow a signed
  // int; 0x01020304 is stored as 04 03 02 01.
  bits = data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24;
  if (assign) value = static_cast<int32_t>(bits);
  return true;
}

bool HoSaveStream::int32(int32_t &value) { return word(value, resolving); }

bool HoSaveStream::structure(int32_t &value) { return word(value, true); }

bool HoSaveStream::real(float &value) {
  int32_t bits = 0;
  std::memcpy(&bits, &value, 4);
  if (!word(bits, true)) return false;
  if (resolving) std::memcpy(&value, &bits, 4);
  return true;
}

bool HoSaveStream::readString(std::string &text, bool &present) {
  int32_t length = -1;
  if (!structure(length)) return false;
  present = length >= 0;
  text.clear();
  if (length == -1) return true;
  // Only -1 means an absent string; any other negative length or one above 65535 is refused.
  if (length < -1 || length > kMaxBlockSize) return fail("bad string length");
  // Checked before resize, so a false length in a damaged file cannot allocate more than the bytes
  // left.
  if (remaining() < static_cast<size_t>(length) + 1) return fail("file ends inside a string");
  text.resize(static_cast<size_t>(length));
  return block(reinterpret_cast<uint8_t *>(text.data()), text.size());
}

bool HoSaveStream::string(std::string &text, bool &present) {
  if (!writing) {
    std::string read;
    bool there = false;
    if (!readString(read, there)) return false;
    if (resolving) text = std::move(read), present = there;
    return true;
  }
  if (text.size() > static_cast<size_t>(kMaxBlockSize)) return fail("string too long");
  int32_t length = present ? static_cast<int32_t>(text.size()) : -1;
  if (!structure(length)) return false;
  return !present || block(reinterpret_cast<uint8_t *>(text.data()), text.size());
}

bool HoSaveStream::string(const char *&text) {
  if (writing) {
    scratch_ = text ? text : "";
    bool present = text != nullptr;
    return string(scratch_, present);
  }
  bool present = false;
  if (!readString(scratch_, present)) return false;
  if (!present || !names_) {
    if (resolving) text = nullptr;
    return true;
  }
  if (resolving) {
    text = names_->intern(scratch_.data(), scratch_.size());
  } else {
    // Checking only finds names already interned, so a check pass adds nothing to the table and
    // gets null for an unknown name.
    text = names_->find(scratch_.data(), scratch_.size());
  }
  return true;
}

bool HoSaveStream::checkCount(int32_t count, int32_t limit, size_t minimumBytes, const char *what) {
  if (writing) return true;
  // Multiplied in 64 bits so a large count does not wrap; e.g. 1000 list entries of at least 2
  // bytes need 2000 bytes left.
  if (count < 0 || count > limit || static_cast<uint64_t>(count) * minimumBytes > remaining()) {
    return fail((std::string("impossible ") + what + " count " + std::to_string(count)).c_str());
  }
  return true;
}

bool HoSaveStream::header(uint32_t random) {
  int32_t first = static_cast<int32_t>(random & 0x7fffffffu), second = first;
  int32_t fileVersion = version;
  // Read in every mode: the version decides the layout of what follows.
  if (!structure(first) || !structure(second) || !structure(fileVersion)) return false;
  // A mismatch fails before version is replaced, so a bad header leaves the stream's version as it
  // was.
  if (first != second) return fail("header copies differ");
  version = fileVersion;
  return true;
}
