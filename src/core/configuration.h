// HoConfiguration: a key=value file loaded into entries that answer lookups by key.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/ho_array.h"
#include "core/resource_record.h"

class HoLineReader;
class HoNameTable;

struct HoConfigEntry {
  const char *key = nullptr;       // interned: equal keys hold the same pointer
  char shortText[32] = {};         // the value when shorter than 32 characters
  const char *longText = nullptr;  // the value (in the name table's pool) when 32 or longer
  float real = 0.0f;               // parseReal(shortText)
  int32_t integer = 0;             // parseInteger(shortText)
};

// A cached resource of kind 5; its load reads loadPath as a data file.
class HoConfiguration : public HoResource {
 public:
  static constexpr int kShortTextSize = 32;
  static constexpr int kPoolBlock = 100;
  static constexpr uint8_t kKind = kResourceConfiguration;

  explicit HoConfiguration(HoNameTable *names) : names_(names) { kind = kKind; }

  // The kind query of the file format, which answers 1 whatever the record's kind.
  int32_t getKind() const { return 1; }
  // Loads the file through the resource manager; an unreadable file leaves no entries.
  void load(const char *path);
  // Parses text already in memory (NUL-terminated).
  void loadFromText(const char *text);
  void unload();

  // HoResource: the data file at loadPath; an empty or missing file still counts as loaded
  // (lookups fall back to their defaults).
  bool load(HoResourceCache &cache) override;
  void unload(HoResourceCache &cache) override;
  void releasePayload() override { unload(); }
  bool hasPayload() const override { return true; }

  const HoArray<HoConfigEntry> &entries() const { return entries_; }
  // The first entry whose key is this text, or null. A key that was never interned
  // anywhere cannot be present, so it is answered without a scan.
  const HoConfigEntry *findEntry(const char *key) const;
  const char *getText(const char *key, const char *fallback) const;
  // Convenience views with the caller's default when the key is absent.
  int32_t getInteger(const char *key, int32_t fallback) const;
  float getReal(const char *key, float fallback) const;

 private:
  HoConfigEntry *newEntry();
  void readLines(HoLineReader &reader);

  HoNameTable *names_;
  HoArray<HoConfigEntry> entries_;
  std::vector<std::unique_ptr<HoConfigEntry[]>> pool_;
  int32_t poolLeft_ = 0;
};
