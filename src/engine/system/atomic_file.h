// Replacing a file so that a crash or a full disk never leaves it damaged or empty.
#pragma once

#include <cstddef>

// Writes the bytes to a temporary file in the same folder, flushes it to disk, renames it
// over path and syncs the folder. On any failure the old file is left untouched and false
// is returned.
bool writeFileAtomically(const char *path, const void *data, size_t size);
