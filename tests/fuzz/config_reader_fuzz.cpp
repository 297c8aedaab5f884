// Fuzzes the key=value reader, the options reader and the line reader on arbitrary bytes.
#include <cstdint>
#include <cstring>
#include <string>

#include "core/configuration.h"
#include "core/name_table.h"
#include "core/options_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text(reinterpret_cast<const char *>(data), size);  // NUL-terminated copy
  HoNameTable names;
  HoConfiguration config(&names);
  config.loadFromText(text.c_str());
  for (HoConfigEntry *entry : config.entries()) {
    const HoConfigEntry *found = config.findEntry(entry->key);
    if (!found) __builtin_trap();  // every key read must be found again
    const char *value = config.getText(entry->key, nullptr);
    if (!value || std::strlen(value) >= text.size() + 1) __builtin_trap();
  }
  HoOptions options;
  readOptionsFromText(text.c_str(), options);
  if (options.musicVolume < 0 || options.musicVolume > 1) __builtin_trap();
  if (options.fullscreen != 0 && options.fullscreen != 1) __builtin_trap();
  return 0;
}
