// Fuzzes the localization workbook reader and the lookups of what it read, in every encoding.
#include <cstdint>
#include <cstring>

#include "core/name_table.h"
#include "engine/system/encoding.h"
#include "text/localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  HoNameTable names;
  HoLocalization table(names);
  bool read = table.readTable(reinterpret_cast<const char *>(data), size, "fuzz.xml");
  if (!read && table.entries().count() != 0) __builtin_trap();  // damaged means empty
  for (HoLocalizedText *entry : table.entries()) {
    // Every key finds a row whose key is the same shared string.
    const char *text = table.text(entry->key, KEncoding::kUtf8);
    if (!text) __builtin_trap();
    for (int32_t encoding = KEncoding::kEightBit; encoding <= KEncoding::kUtf32; encoding++) {
      const char *converted = table.text(entry->key, encoding);
      if (!converted) __builtin_trap();
      if (KEncoding::lengthInUnits(converted, encoding) * KEncoding::unitSize(encoding) >=
          HoLocalization::kConversionBytes) {
        __builtin_trap();
      }
    }
  }
  return 0;
}
