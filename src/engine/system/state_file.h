// The files the player keeps (profiles, saved games): reading one whole, and setting aside
// one that failed to read, so that nothing the player could still want is ever deleted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum class KFileRead : uint8_t {
  kRead,     // bytes holds the whole file
  kMissing,  // there is no such file
  kFailed,   // it exists but is not a regular file, cannot be read, or exceeds the limit
};

// Reads the whole file into bytes (cleared first).
KFileRead readWholeFile(const char *path, std::vector<uint8_t> &bytes, size_t limit);

// How many set-aside copies of one file are kept.
constexpr int32_t kDamagedCopies = 3;

// Renames path to "<path>.damaged" in its folder; earlier copies move on to ".damaged.1" and
// ".damaged.2", and the oldest beyond three is dropped. False, with a log line, when the file
// could not be moved.
bool moveFileAside(const char *path);
