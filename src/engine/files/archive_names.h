// Name rules shared by the tar and zip archives: case-blind look-up and folder listing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace archive_names {

// The part of entryName that names a direct child of folder ("name" or "sub/"), or null
// when the entry is not one.
const char *directChild(const char *entryName, const char *folder);

// Entry positions by name without regard to ASCII case; the first entry of a name wins.
class NameIndex {
 public:
  static constexpr size_t kNone = static_cast<size_t>(-1);
  void clear() { positions_.clear(); }
  void add(const char *name, size_t position);
  size_t find(const char *name) const;  // kNone when absent

 private:
  std::unordered_map<std::string, size_t> positions_;
};

// "entry" for one, "entries" otherwise (for the "added archive" line).
const char *entryWord(int32_t count);

}  // namespace archive_names
