// Atlas map reading and the world's list of atlases.
#include "media/atlas.h"

#include <cstring>
#include <string>

#include "core/line_reader.h"
#include "core/name_table.h"
#include "engine/files/resource.h"
#include "engine/system/system.h"
#include "media/resource_cache.h"
#include "media/texture.h"

namespace {

// Entries come in fixed blocks of 100 that never move, so the pointers that atlas entry arrays
// hold stay valid as more blocks are added.
constexpr int32_t kEntryBlock = 100;
// More pages than three digits can number is no atlas but a broken count; every page is a
// cache record, so the count is bounded before any is made.
constexpr int32_t kMaxPages = 999;

void problem(std::vector<HoAtlasProblem> *problems, int32_t line, const char *what) {
  if (problems) problems->push_back({line, what});
}

// The five comma-separated integers after the "="; a missing field reads 0.
int32_t readFields(const char *text, int32_t *fields) {
  // Empty fields are counted but keep their 0. For example, "4,,7" gives fields 4, 0, 7, 0, 0 and
  // a count of 3; anything after a fifth comma is ignored.
  int32_t count = 0;
  for (int32_t i = 0; i < 5; i++) fields[i] = 0;
  const char *start = text;
  while (count < 5) {
    const char *comma = std::strchr(start, ',');
    std::string field(start, comma ? static_cast<size_t>(comma - start) : std::strlen(start));
    if (!field.empty()) fields[count] = parseInteger(field.c_str());
    count++;
    if (!comma) break;
    start = comma + 1;
  }
  return count;
}

void readEntry(const char *line, int32_t number, HoNameTable &names, HoAtlasList &list,
               HoAtlas &atlas, std::vector<HoAtlasProblem> *problems) {
  const char *equals = std::strchr(line, '=');
  if (!equals) {
    // Blank lines are skipped without a problem.
    if (line[0]) problem(problems, number, "line without \"=\" ignored");
    return;
  }
  int32_t fields[5];
  if (readFields(equals + 1, fields) < 5) problem(problems, number, "fewer than five numbers; the missing ones read 0");
  // An entry with a bad page is still recorded; the problem is only reported.
  if (fields[4] < 1 || fields[4] > atlas.pageCount) problem(problems, number, "page number outside the atlas");
  HoAtlasEntry *entry = list.newEntry();
  // The key path is the text before "=", interned by that length.
  entry->keyPath = names.intern(line, static_cast<size_t>(equals - line));
  entry->x = fields[0];
  entry->y = fields[1];
  entry->width = fields[2];
  entry->height = fields[3];
  entry->page = fields[4];
  entry->atlas = &atlas;
  atlas.entries.append(entry);
}

}  // namespace

void readAtlasMap(const char *text, HoNameTable &names, HoAtlasList &list, HoAtlas &atlas,
                  std::vector<HoAtlasProblem> *problems) {
  HoLineReader reader;
  reader.open(text ? text : "");
  if (!reader.nextLine()) {
    problem(problems, 1, "empty map");
    return;
  }
  const char *equals = std::strchr(reader.line(), '=');
  if (!equals) problem(problems, 1, "no page count after \"=\" on the first line");
  int32_t count = equals ? parseInteger(equals + 1) : 0;
  // A count that is too large is treated as zero pages, so no entries are read and append later
  // leaves the atlas out.
  if (count > kMaxPages) {
    problem(problems, 1, "page count above 999");
    count = 0;
  }
  atlas.pageCount = count;
  if (count <= 0) return;
  while (reader.nextLine()) readEntry(reader.line(), reader.lineNumber(), names, list, atlas, problems);
}

HoAtlas *HoAtlasList::create() {
  atlases_.push_back(std::make_unique<HoAtlas>());
  HoAtlas *atlas = atlases_.back().get();
  // The atlas stays owned by atlases_ whether or not append lists it.
  atlas->entries.setGrowStep(100);
  atlas->pages.setGrowStep(10);
  return atlas;
}

void HoAtlasList::append(HoAtlas *atlas) {
  // An atlas without pages is never listed, so find and findEntry never see it.
  if (atlas && atlas->pageCount > 0) list_.append(atlas);
}

HoAtlas *HoAtlasList::find(const char *name) const {
  for (HoAtlas *atlas : list_) {
    // Names are interned, so equal names share one pointer and a pointer comparison is enough.
    if (atlas->name == name) return atlas;
  }
  return nullptr;
}

const HoAtlasEntry *HoAtlasList::findEntry(const char *keyPath) const {
  if (!keyPath) return nullptr;
  for (HoAtlas *atlas : list_) {
    // Atlases whose scene is not acquired are passed over, so the same key path can resolve to a
    // later loaded atlas.
    if (!atlas->loaded) continue;
    for (HoAtlasEntry *entry : atlas->entries) {
      if (entry->keyPath == keyPath) return entry;
    }
  }
  return nullptr;
}

HoAtlasEntry *HoAtlasList::newEntry() {
  if (entriesLeft_ == 0) {
    entryBlocks_.push_back(std::make_unique<HoAtlasEntry[]>(kEntryBlock));
    entriesLeft_ = kEntryBlock;
  }
  // The index is 100 minus the entries left, taken before the decrement: a fresh block hands out
  // index 0 and leaves 99, and its last entry is index 99.
  return &entryBlocks_.back()[kEntryBlock - entriesLeft_--];
}

void loadAtlas(HoResourceCache &cache, const char *name, HoDataProblems *problems) {
  std::string base = std::string("data/atlas/") + name;
  std::string mapPath = base + ".map";
  char *text = nullptr;
  uint32_t size = 0;
  // A missing map returns before any atlas is created, so no problem is reported.
  if (!KResource::loadFile(KSystem::makeDataPath(mapPath.c_str()), &text, &size)) return;
  HoAtlasList &list = cache.atlases();
  HoAtlas *atlas = list.create();
  atlas->name = cache.names().intern(name);
  std::vector<HoAtlasProblem> found;
  // Problems are gathered only when the caller asked for them, and each one is tagged with the map
  // path below.
  readAtlasMap(text, cache.names(), list, *atlas, problems ? &found : nullptr);
  delete[] text;
  for (const HoAtlasProblem &problem : found) problems->push_back({mapPath, problem.line, problem.what});
  for (int32_t page = 1; page <= atlas->pageCount; page++) {
    std::string number = std::to_string(page);
    // Page numbers are padded to at least two digits: page 3 gives "_03.dds", page 12 gives
    // "_12.dds" and page 100 gives "_100.dds".
    if (number.size() < 2) number.insert(0, "0");
    HoTexture *texture = cache.getTexture((base + "_" + number + ".dds").c_str());
    if (texture) texture->inAtlas = 0;
    // A page whose texture failed to load is appended as null, so page k stays at pages[k - 1].
    atlas->pages.append(texture);
  }
  list.append(atlas);
}
