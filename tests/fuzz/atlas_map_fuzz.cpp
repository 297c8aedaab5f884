// Fuzzes the atlas map reader: any bytes become an atlas whose entries are then looked up.
#include <cstdint>
#include <string>

#include "core/name_table.h"
#include "media/atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text(reinterpret_cast<const char *>(data), size);
  HoNameTable names;
  HoAtlasList list;
  HoAtlas *atlas = list.create();
  std::vector<HoAtlasProblem> problems;
  readAtlasMap(text.c_str(), names, list, *atlas, &problems);
  // The page count may not go past 999, and an atlas with no pages must hold no entries.
  if (atlas->pageCount > 999) __builtin_trap();
  if (atlas->pageCount <= 0 && atlas->entries.count() != 0) __builtin_trap();
  // After the atlas is appended and marked loaded, each entry's key path must lead back through
  // the list to an entry with that key path in this atlas.
  list.append(atlas);
  atlas->loaded = 1;
  for (HoAtlasEntry *entry : atlas->entries) {
    const HoAtlasEntry *found = list.findEntry(entry->keyPath);
    if (!found || found->keyPath != entry->keyPath || found->atlas != atlas) __builtin_trap();
  }
  for (const HoAtlasProblem &problem : problems) {
    // Every problem reported names a line from 1 and a description.
    if (problem.line < 1 || !problem.what) __builtin_trap();
  }
  return 0;
}
