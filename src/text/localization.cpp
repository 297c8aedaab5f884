// HoLocalization: the table, the character sets, and the lookups with their conversion.
#include "text/localization.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "core/configuration.h"
#include "core/name_table.h"
#include "engine/files/resource.h"
#include "engine/system/encoding.h"
#include "engine/system/system.h"
#include "text/text_switches.h"
#include "text/workbook.h"

namespace {

// UTF-8 bytes that start a character: below 0x80 or from 0xC0 up.
int32_t countCharacters(const char *text) {
  // E.g. "é" is the bytes 0xC3 0xA9; only the first counts, giving 1.
  int32_t count = 0;
  for (const unsigned char *at = reinterpret_cast<const unsigned char *>(text); *at; at++) {
    count += *at < 0x80 || *at >= 0xC0;
  }
  return count;
}


}  // namespace

// The conversion buffer is value-initialised to zeros, kConversionBytes / 4 words long.
HoLocalization::HoLocalization(HoNameTable &names)
    : names_(names), conversion_(new uint32_t[kConversionBytes / 4]()) {
  entries_.setGrowStep(kEntryBlock);
}

HoLocalization::~HoLocalization() = default;

void HoLocalization::setReporter(Reporter reporter, void *user) {
  reporter_ = reporter;
  reporterUser_ = user;
}

// Lines longer than 1023 characters are cut by vsnprintf; each line is logged first, then
// forwarded when a reporter is set.
void HoLocalization::report(const char *format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  vsnprintf(line, sizeof line, format, args);
  va_end(args);
  KSystem::log("%s", line);
  if (reporter_) reporter_(reporterUser_, line);
}

void HoLocalization::loadCharacterSets() {
  // These switches are global to the text engine, not to this table.
  KTextSwitches::defaultEncoding = KEncoding::kUtf8;
  KTextSwitches::glyphMetrics = true;
  characterSets_.clear();
  HoConfiguration config(&names_);
  config.load(KSystem::makeDataPath(kCharacterSetPath));
  readCharacterSets(config);
}

void HoLocalization::readCharacterSets(const HoConfiguration &config) {
  // Cleared here as well, so a direct call also starts from an empty list.
  characterSets_.clear();
  // Reading stops at the first gap: with characters1 and characters3 set, only set 1 is read.
  for (int32_t n = 1;; n++) {
    std::string key = "characters" + std::to_string(n);
    const char *value = config.getText(key.c_str(), nullptr);
    if (!value || !value[0]) break;
    // The configuration goes away; the sets live as long as the name table.
    characterSets_.append(names_.pool().store(value, std::strlen(value)));
    KSystem::log("Number of characters #%d: %d", n, countCharacters(value));
  }
}

HoLocalizedText *HoLocalization::newEntry() {
  // Entries come from fixed blocks of kEntryBlock; a block is never moved, so pointers held in
  // entries_ stay valid as more blocks are added.
  if (entriesLeft_ == 0) {
    entryBlocks_.emplace_back(new HoLocalizedText[kEntryBlock]);
    entriesLeft_ = kEntryBlock;
  }
  // With entriesLeft_ 100 this gives index 0, then 1, and so on up to 99.
  return &entryBlocks_.back()[kEntryBlock - entriesLeft_--];
}

void HoLocalization::loadTable() {
  entries_.clear();
  char *data = nullptr;
  uint32_t size = 0;
  if (!KResource::loadFile(KSystem::makeDataPath(kTablePath), &data, &size)) {
    // Not an error: a game may show no localized text at all.
    KSystem::log("Localization: no %s, the table is empty", kTablePath);
    return;
  }
  // Any failure is already reported by readTable, so its result is not checked here.
  readTable(data, size, kTablePath);
  delete[] data;
}

bool HoLocalization::readTable(const char *data, size_t size, const char *name) {
  entries_.clear();
  // A lambda without captures converts to a plain function pointer, and user carries this.
  auto addRow = [](void *user, const char *key, const char *text) {
    HoLocalization *self = static_cast<HoLocalization *>(user);
    HoLocalizedText *entry = self->newEntry();
    // Interning makes equal keys the same pointer, which lets text() compare pointers.
    entry->key = self->names_.intern(key);
    entry->text = self->names_.intern(text);
    self->entries_.append(entry);
  };
  std::string problem;
  if (!readWorkbookRows(data, size, addRow, this, problem)) {
    // Drops rows appended before the failure, so no partial table remains.
    entries_.clear();
    report("Localization: %s %s; the table is empty", name, problem.c_str());
    return false;
  }
  return true;
}

const char *HoLocalization::text(const char *key, int32_t encoding) {
  if (!key) return nullptr;
  // A key never interned cannot match any row, so it returns null without scanning.
  const char *shared = names_.find(key);
  if (!shared) return nullptr;
  // Linear scan in file order; a later duplicate key is never reached.
  for (HoLocalizedText *entry : entries_) {
    if (entry->key == shared) return convert(entry->text, encoding);
  }
  return nullptr;
}

const char *HoLocalization::convert(const char *utf8, int32_t encoding) {
  if (!utf8) return nullptr;
  encoding = KTextSwitches::resolve(encoding);
  int32_t unit = KEncoding::unitSize(encoding);
  // UTF-8 or an encoding without a unit size returns the stored text unchanged.
  if (encoding == KEncoding::kUtf8 || unit == 0) return utf8;
  char *buffer = reinterpret_cast<char *>(conversion_.get());
  // E.g. UTF-16 (unit 2) leaves 32767 units, keeping one unit free for the terminator.
  const int32_t room = kConversionBytes / unit - 1;  // units before the terminator
  int32_t in = 0, out = 0;
  for (;;) {
    uint32_t character = KEncoding::decodeChar(KEncoding::kUtf8, utf8, &in, true);
    if (character == 0) break;
    uint32_t units[2];
    int32_t count = 0;
    KEncoding::encodeChar(character, &count, encoding, units);
    // A two-unit character that would cross the limit is left out whole rather than split.
    if (out + count > room) {
      KSystem::log("Localization: a text longer than %d bytes was cut to fit", kConversionBytes);
      break;
    }
    std::memcpy(buffer + out * unit, units, static_cast<size_t>(count * unit));
    out += count;
  }
  // The terminator is one full unit of zeros, as wide as the encoding's unit.
  std::memset(buffer + out * unit, 0, static_cast<size_t>(unit));
  return buffer;
}
