// HoConfiguration: loading and lookup.
#include "core/configuration.h"

#include <cstring>

#include "core/line_reader.h"
#include "core/name_table.h"
#include "engine/files/resource.h"
#include "engine/system/system.h"

namespace {

// Splits a line at its first "=" exactly as written (nothing trimmed); a line without
// one has the empty key and is all value.
void fillEntry(HoConfigEntry *entry, const char *line, HoNameTable *names) {
  // Splits at the first '=', so "a=b=c" gives key "a" and value "b=c".
  const char *equals = std::strchr(line, '=');
  const char *value = equals ? equals + 1 : line;
  // A line without '=' interns a zero-length key.
  entry->key = names->intern(line, equals ? static_cast<size_t>(equals - line) : 0);
  size_t valueLength = std::strlen(value);
  // A value of up to 31 characters fits shortText with its NUL; 32 or more goes to the name
  // table's pool.
  if (valueLength < HoConfiguration::kShortTextSize) {
    std::memcpy(entry->shortText, value, valueLength + 1);
  } else {
    entry->longText = names->pool().store(value, valueLength);
  }
  entry->real = parseReal(entry->shortText);
  entry->integer = parseInteger(entry->shortText);
}

}  // namespace

void HoConfiguration::load(const char *path) {
  // Unloading first makes a reload replace the entries instead of adding to them, and leaves
  // nothing behind when the file cannot be read.
  unload();
  char *buffer = nullptr;
  uint32_t size = 0;
  if (!KResource::loadFile(path, &buffer, &size)) return;
  HoLineReader reader;
  // The reader takes ownership of the loaded buffer and frees it.
  reader.adopt(buffer);
  readLines(reader);
}

bool HoConfiguration::load(HoResourceCache &) {
  load(KSystem::makeDataPath(loadPath));
  return true;
}

void HoConfiguration::unload(HoResourceCache &) { unload(); }

void HoConfiguration::loadFromText(const char *text) {
  unload();
  HoLineReader reader;
  reader.open(text);
  readLines(reader);
}

void HoConfiguration::readLines(HoLineReader &reader) {
  while (reader.nextLine()) {
    const char *line = reader.line();
    // Empty lines and lines starting with ';' make no entry.
    if (line[0] == 0 || line[0] == ';') continue;
    HoConfigEntry *entry = newEntry();
    fillEntry(entry, line, names_);
    entries_.append(entry);
  }
}

void HoConfiguration::unload() {
  entries_.clear();
  // Freeing the blocks invalidates every entry pointer. Interned keys and long values stay in the
  // shared name table.
  pool_.clear();
  poolLeft_ = 0;
}

HoConfigEntry *HoConfiguration::newEntry() {
  if (poolLeft_ == 0) {
    pool_.push_back(std::make_unique<HoConfigEntry[]>(kPoolBlock));
    poolLeft_ = kPoolBlock;
  }
  // Hands out slots in order, index 0 first, and opens a new block of 100 once a block is used up.
  // Blocks never move, so entry pointers stay valid until unload.
  return &pool_.back()[kPoolBlock - poolLeft_--];
}

const HoConfigEntry *HoConfiguration::findEntry(const char *key) const {
  if (!key) return nullptr;
  // Uses find rather than intern, so a lookup never adds a name to the table.
  const char *interned = names_->find(key);
  if (!interned) return nullptr;
  // The scan returns the first match, so when a key appears twice the earlier line wins.
  for (HoConfigEntry *entry : entries_) {
    if (entry->key == interned) return entry;
  }
  return nullptr;
}

const char *HoConfiguration::getText(const char *key, const char *fallback) const {
  const HoConfigEntry *entry = findEntry(key);
  if (!entry) return fallback;
  return entry->longText ? entry->longText : entry->shortText;
}

int32_t HoConfiguration::getInteger(const char *key, int32_t fallback) const {
  const HoConfigEntry *entry = findEntry(key);
  return entry ? entry->integer : fallback;
}

float HoConfiguration::getReal(const char *key, float fallback) const {
  const HoConfigEntry *entry = findEntry(key);
  return entry ? entry->real : fallback;
}
