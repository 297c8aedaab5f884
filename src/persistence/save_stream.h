// HoSaveStream: one save file as a record stream: blocks of 1 to 65535 payload bytes, each
// scrambled by its position and followed by a check byte; the primitive values (byte,
// int32, float, string) and the file header. The same calls write and read, so each saved
// thing has one routine: writing stores the field, checking reads and validates it without
// touching the world, applying reads it into the field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class HoNameTable;
class HoSaveWorld;

// The format version this build writes; readers accept the older ones.
constexpr int32_t kSaveVersion = 23;
// Payload bytes of one block; a string may not be longer.
constexpr int32_t kMaxBlockSize = 65535;
// No save file of a real game comes near this; a larger one is refused unread.
constexpr size_t kMaxSaveFileSize = 64u << 20;

enum class HoStreamMode : uint8_t {
  kWrite,  // values go to the file
  kCheck,  // values are read and validated; nothing is looked up, stored or interned
  kApply,  // values are read, references are looked up and fields are assigned
};

class HoSaveStream {
 public:
  // A stream that writes the given format version (older versions leave fields out).
  HoSaveStream(HoSaveWorld *world, HoNameTable *names, int32_t version = kSaveVersion);
  // A stream that reads the bytes of a file (which must outlive it).
  HoSaveStream(HoSaveWorld *world, HoNameTable *names, const uint8_t *data, size_t size, HoStreamMode mode);

  HoSaveWorld *const world;  // null for streams that hold no game (tests, fuzzers)
  const bool writing;
  const bool resolving;      // reading with look-ups and assignment (kApply)
  int32_t version;

  bool checking() const { return !writing && !resolving; }

  // Header: R, R (31 random bits) and the version. Reading requires the two copies to match
  // and takes the version from the file.
  bool header(uint32_t random = 0);

  // One block of n payload bytes (0 to 65535); reading fills bytes only when it succeeds.
  bool block(uint8_t *bytes, size_t n);
  // Primitive values, one block each: reading assigns the field only when applying.
  bool byte(uint8_t &value);
  bool int32(int32_t &value);
  bool real(float &value);
  // Values that decide what follows (tags, kinds, counts, presence bytes): reading assigns
  // them in every mode, so that a check pass walks the file exactly as applying does.
  bool structure(uint8_t &value);
  bool structure(int32_t &value);
  // A string: length block (-1 for none) and, for a length of 0 or more, a block of its bytes.
  // Reading gives the interned text when applying and the text already interned (or null)
  // when checking, so check passes may look names up without adding any.
  bool string(const char *&text);
  // The same with the text kept as bytes (for names used in file names and messages).
  bool string(std::string &text, bool &present);

  // Reading: the file ends here (a tag block can no longer start).
  bool atEnd() const { return position_ >= size_; }
  // Reading: bytes not yet consumed. A count read from the file that claims more entries
  // than these bytes can hold is refused before anything is allocated.
  size_t remaining() const { return size_ - position_; }
  // Refuses a count: it is negative, above limit, or needs more than the bytes left when each
  // entry takes at least minimumBytes.
  bool checkCount(int32_t count, int32_t limit, size_t minimumBytes, const char *what);

  // Marks the stream failed with a message naming what was wrong and where; the first one is
  // kept. Always returns false.
  bool fail(const char *what);
  bool failed() const { return failed_; }
  const std::string &error() const { return error_; }

  // Writing: the file so far.
  const std::vector<uint8_t> &bytes() const { return out_; }
  // The position of the next block in the file.
  size_t position() const { return writing ? out_.size() : position_; }

 private:
  bool word(int32_t &value, bool assign);
  bool readString(std::string &text, bool &present);

  HoNameTable *names_;
  std::vector<uint8_t> out_;
  const uint8_t *in_ = nullptr;
  size_t size_ = 0;
  size_t position_ = 0;
  bool failed_ = false;
  std::string error_;
  std::string scratch_;
};
