// HoFontTable: the game's fonts by number, read from "data/texts/" when a world is built.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class KText;

class HoFontTable {
 public:
  // Receives one line for each font that did not load whole (the log holds the details).
  using Reporter = void (*)(void *user, const char *text);

  HoFontTable();
  ~HoFontTable();
  HoFontTable(const HoFontTable &) = delete;
  HoFontTable &operator=(const HoFontTable &) = delete;

  // Fonts 1, 2, 3, ... until a number has none of its files: "font_N.ktext" with its first
  // page "font_N_0.tga" (".dds" with useDds) is a font; otherwise "font_N.cfg" may map N to
  // another font with its key "mapped".
  void load(bool useDds);
  // The font for a number: a mapping is followed one level, 0 means font 1; null for a
  // negative number, one beyond the list or one without a font.
  KText *font(int32_t number) const;
  // Numbers in use: the highest font or mapping number.
  int32_t count() const { return static_cast<int32_t>(fonts_.size()) - 1; }
  int32_t mapping(int32_t number) const;
  void setReporter(Reporter reporter, void *user) {
    reporter_ = reporter;
    reporterUser_ = user;
  }

 private:
  std::vector<std::unique_ptr<KText>> fonts_;  // index 0 unused
  std::vector<int32_t> mappings_;
  Reporter reporter_ = nullptr;
  void *reporterUser_ = nullptr;
};
