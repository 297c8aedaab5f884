// Texture atlases: many small pictures packed on a few ".dds" pages, described by a map
// file "data/atlas/%s.map"; a texture whose key path is in a loaded atlas draws from its page.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/data_problem.h"
#include "core/ho_array.h"

class HoTexture;
class HoResourceCache;
class HoNameTable;
struct HoAtlas;

// One picture of an atlas: where it lies on which page (pages count from 1).
struct HoAtlasEntry {
  const char *keyPath = nullptr;  // interned: the texture path as scene files name it
  int32_t x = 0, y = 0, width = 0, height = 0;
  int32_t page = 0;
  HoAtlas *atlas = nullptr;
};

struct HoAtlas {
  const char *name = nullptr;  // interned: the scene's full name, or "inventory"
  HoArray<HoAtlasEntry> entries;
  HoArray<HoTexture> pages;  // page k is pages[k - 1]
  int32_t pageCount = 0;
  uint8_t loaded = 0;  // its scene is acquired: entries are looked up
};

// A problem of a map file that the reader skipped (for --check).
struct HoAtlasProblem {
  int32_t line = 0;
  const char *what = nullptr;  // a fixed text
};

class HoAtlasList;

// Reads the text of a map file (NUL-terminated) into atlas (made by list), interning the
// paths in names. The first line gives the page count after its "="; every further line
// with "=" is an entry "path=x,y,width,height,page". What it skips goes to problems.
void readAtlasMap(const char *text, HoNameTable &names, HoAtlasList &list, HoAtlas &atlas,
                  std::vector<HoAtlasProblem> *problems = nullptr);

// The world's atlases in list order; owns them and their entries.
class HoAtlasList {
 public:
  HoAtlas *create();
  // Appends an atlas made by create (atlases without pages are not appended).
  void append(HoAtlas *atlas);
  const HoArray<HoAtlas> &atlases() const { return list_; }
  HoAtlas *find(const char *name) const;  // name interned
  // The first entry with that key path (interned in the names the maps were read with) in a
  // loaded atlas, or null.
  const HoAtlasEntry *findEntry(const char *keyPath) const;
  HoAtlasEntry *newEntry();

 private:
  HoArray<HoAtlas> list_;
  std::vector<std::unique_ptr<HoAtlas>> atlases_;
  std::vector<std::unique_ptr<HoAtlasEntry[]>> entryBlocks_;
  int32_t entriesLeft_ = 0;
};

// Reads "data/atlas/%s.map" (name: a scene's full name or "inventory"); an atlas with pages
// joins the cache's list with its page textures "data/atlas/%s_%.2d.dds" (plain textures,
// never in an atlas themselves). A missing map makes no atlas and no problem.
void loadAtlas(HoResourceCache &cache, const char *name, HoDataProblems *problems);
