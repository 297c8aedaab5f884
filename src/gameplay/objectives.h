// The journal's objectives: up to ten entries of the system scene "journal", each a title,
// a text and a completed title, laid out in two columns of five below the first entry of
// each column, every entry as high as its measured texts.
#pragma once

#include <cstdint>

class HoConfiguration;
class HoFontTable;
class HoLocalization;
struct HoElement;

constexpr int32_t kObjectives = 10;
constexpr int32_t kObjectivesPerColumn = 5;

struct HoObjectiveElements {
  HoElement *title[kObjectives] = {};      // objective_title_%.2d
  HoElement *text[kObjectives] = {};       // objective_text_%.2d
  HoElement *completed[kObjectives] = {};  // completed_title_%.2d
};

// How high an element's text stands; an element without a font has no height.
class HoTextMeasure {
 public:
  virtual ~HoTextMeasure() = default;
  virtual bool hasFont(const HoElement *element) const = 0;
  virtual float height(const HoElement *element) const = 0;
};

// Measures with the game's fonts: the localized text whose key is the element's `text`
// value, converted for its font, as a block wrapped at the element's width (0 when `text`
// is not a text or the table lacks the key).
class HoFontMeasure : public HoTextMeasure {
 public:
  HoFontMeasure(const HoFontTable &fonts, HoLocalization &texts) : fonts_(fonts), texts_(texts) {}
  bool hasFont(const HoElement *element) const override;
  float height(const HoElement *element) const override;

 private:
  const HoFontTable &fonts_;
  HoLocalization &texts_;
};

// Spaces after each title and each text: "journal.title.height" (10) and
// "journal.text.height" (20) pixels.
struct HoObjectiveSpacing {
  float title = 10.0f;
  float text = 20.0f;
  static HoObjectiveSpacing from(const HoConfiguration *config);
};

// "update_objectives_coords": forced positions for every complete entry, each column from its
// first entry's position downwards, and each element's height grown to its measured text. A
// column whose first title or completed title is missing is left where it is.
void layoutObjectives(const HoObjectiveElements &journal, const HoTextMeasure &measure,
                      const HoObjectiveSpacing &spacing);
