// The ".anim" file: the order in which an element's image shows its sprite-sheet frames.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int32_t kMaxFrameSequence = 64;

// Step i of an animation shows sheet frame frames[i mod length]; length 0 follows the sheet.
struct HoFrameSequence {
  int16_t length = 0;
  int32_t frames[kMaxFrameSequence] = {};
};

// Replaces sequence with the frame numbers of the file, one a line (at most 64; the rest are
// ignored). Numbers are read as the format reads them: an optional "-", then every character
// up to the first below "!" taken as a decimal digit. Empty lines hold no frame. Lines that
// are not plain numbers, and frames beyond 64, are logged ("Animation: NAME, line N: ...,
// WARNING"). name is the file's path, for those lines. Returns the sequence length.
int32_t readAnimationFile(const uint8_t *data, size_t size, const char *name,
                          HoFrameSequence &sequence);

// Reads the file at path (through the data path and the mounted archives); a missing file
// leaves the sequence empty, without a log line.
int32_t loadAnimationFile(const char *path, HoFrameSequence &sequence);
