// HoLocalization: the localization table read from the translators' workbook, its character
// sets, and the lookups that hand a text over in the encoding of the caller's font.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ho_array.h"

class HoNameTable;
class HoConfiguration;

// One row of the workbook. Both strings live in the world's name table, so equal keys are
// the same pointer.
struct HoLocalizedText {
  const char *key = nullptr;
  const char *text = nullptr;
};

class HoLocalization {
 public:
  static constexpr const char *kTablePath = "data/texts/Localization.xml";
  static constexpr const char *kCharacterSetPath = "data/texts/Localization.cfg";
  static constexpr int32_t kConversionBytes = 65536;
  static constexpr int32_t kEntryBlock = 100;

  // Receives each data problem worth an author's attention (a damaged workbook), already
  // logged; user is the installer's value.
  using Reporter = void (*)(void *user, const char *text);

  explicit HoLocalization(HoNameTable &names);
  ~HoLocalization();
  HoLocalization(const HoLocalization &) = delete;
  HoLocalization &operator=(const HoLocalization &) = delete;

  void setReporter(Reporter reporter, void *user);

  // Switches the text engine to UTF-8 with glyph metrics, then reads the character sets of
  // "Localization.cfg"; a missing file leaves the list empty.
  void loadCharacterSets();
  // "characters1", "characters2", ... up to the first absent or empty one.
  void readCharacterSets(const HoConfiguration &config);

  // Reads "Localization.xml" into the table; a missing file leaves it empty.
  void loadTable();
  // Parses a workbook held in memory; name is the file named in messages. False, with one
  // reported line and an empty table, when the data is not a workbook.
  bool readTable(const char *data, size_t size, const char *name);

  // The rows in file order (duplicates included) and the character sets in key order.
  const HoArray<HoLocalizedText> &entries() const { return entries_; }
  const HoArray<const char> &characterSets() const { return characterSets_; }

  // The text of the first row with this key in the encoding (-1: the text engine's default),
  // or null for a null or unknown key. UTF-8 gives the stored text, valid for the life of the
  // table; any other encoding gives the shared conversion buffer, valid until the next
  // conversion.
  const char *text(const char *key, int32_t encoding);
  // A UTF-8 text in the encoding, as text() does. A conversion that does not fit the buffer
  // ends with the last whole character that does (logged).
  const char *convert(const char *utf8, int32_t encoding);

 private:
  HoLocalizedText *newEntry();
  void report(const char *format, ...) __attribute__((format(printf, 2, 3)));

  HoNameTable &names_;
  HoArray<HoLocalizedText> entries_;
  HoArray<const char> characterSets_;
  std::vector<std::unique_ptr<HoLocalizedText[]>> entryBlocks_;
  int32_t entriesLeft_ = 0;
  // 32-bit words so that UTF-16 and UTF-32 results are aligned for their readers.
  std::unique_ptr<uint32_t[]> conversion_;
  Reporter reporter_ = nullptr;
  void *reporterUser_ = nullptr;
};
