// HoFontTable: reading the numbered fonts and their mappings.
#include "text/font_table.h"

#include <string>

#include "core/configuration.h"
#include "core/name_table.h"
#include "engine/files/resource.h"
#include "engine/system/system.h"
#include "text/text.h"

namespace {

// Builds the full data path for a file name given relative to the data folder.
std::string dataPath(const std::string &name) { return KSystem::makeDataPath(name.c_str()); }

// True only when the stat call succeeds and the entry is not a folder, so a folder with a font's
// name never counts as that font.
bool exists(const std::string &path) {
  KResourceStat stat;
  return KResource::stat(path.c_str(), &stat) && !stat.isFolder;
}

}  // namespace

// Slot 0 of both vectors is a placeholder, so a font number is also its index in each.
HoFontTable::HoFontTable() : fonts_(1), mappings_(1, 0) {}

HoFontTable::~HoFontTable() = default;

void HoFontTable::load(bool useDds) {
  // Resets to the single placeholder slot, so calling load again replaces the list rather than
  // adding to it.
  fonts_.clear();
  fonts_.resize(1);
  mappings_.assign(1, 0);
  // Ends at the first number that has neither a page and table pair nor a config; e.g. font_1 and
  // font_2 complete, font_3.cfg only, nothing for 4 gives count() 3.
  for (int32_t n = 1;; n++) {
    std::string base = "data/texts/font_" + std::to_string(n);
    std::string page = dataPath(base + (useDds ? "_0.dds" : "_0.tga"));
    std::string table = dataPath(base + ".ktext");
    std::string config = dataPath(base + ".cfg");
    if (exists(page) && exists(table)) {
      auto font = std::make_unique<KText>();
      if (!font->loadFont(table.c_str(), page.c_str()) && reporter_) {  // stored whatever the result
        std::string line = "Font: font " + std::to_string(n) + " (" + base + ".ktext) did not load whole";
        reporter_(reporterUser_, line.c_str());
      }
      // Clears the extra advance on every page of each font loaded here.
      for (int32_t k = 0; k < kTextMaxPages; k++) font->setPageAdvanceExtra(k, 0);
      fonts_.push_back(std::move(font));
      mappings_.push_back(0);
      continue;
    }
    if (!exists(config)) break;
    HoNameTable names;
    HoConfiguration mapped(&names);
    mapped.load(config.c_str());
    // A mapped number holds no font; font() reaches one only through a positive mapping.
    fonts_.push_back(nullptr);
    mappings_.push_back(mapped.getInteger("mapped", 0));
  }
}

int32_t HoFontTable::mapping(int32_t number) const {
  return number >= 0 && number < static_cast<int32_t>(mappings_.size()) ? mappings_[number] : 0;
}

// E.g. 3 mapped to 2 gives fonts_[2]; if 2 is itself a mapped slot the result is null.
KText *HoFontTable::font(int32_t number) const {
  if (number < 0) return nullptr;
  int32_t mapped = mapping(number);
  if (mapped > 0) number = mapped;  // one level only
  // Number 0, or a number whose mapping is 0, falls back to font 1.
  if (number == 0) number = 1;
  if (number >= static_cast<int32_t>(fonts_.size())) return nullptr;
  return fonts_[number].get();
}
