// Name rules shared by the tar and zip archives: case-blind matching and folder listing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace archive_names {

// Equal length and equal bytes without regard to ASCII case.
bool sameName(const char *a, size_t aLength, const char *b, size_t bLength);

// The part of entryName that names a direct child of folder ("name" or "sub/"), or null
// when the entry is not one.
const char *directChild(const char *entryName, const char *folder);

// "entry" for one, "entries" otherwise (for the "added archive" line).
const char *entryWord(int32_t count);

}  // namespace archive_names
