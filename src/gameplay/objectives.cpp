// The journal's layout of objectives and the measured heights of their texts.
#include "gameplay/objectives.h"

#include "core/configuration.h"
#include "scene/element.h"
#include "text/font_table.h"
#include "text/localization.h"
#include "text/text.h"

namespace {

void force(HoElement *element, float x, float y) {
  element->forcedPosition = 1;
  element->forcedX = x;
  element->forcedY = y;
}

// The entry is laid out to the height its text takes: the element's box grows to it, so the
// text is drawn wrapped in the room made for it, never made smaller to fit a lower box.
float measuredHeight(HoElement *element, const HoTextMeasure &measure) {
  float height = measure.height(element);
  if (height > element->height) element->height = height;
  return height;
}

void layoutColumn(const HoObjectiveElements &journal, int32_t first, const HoTextMeasure &measure,
                  const HoObjectiveSpacing &spacing) {
  const HoElement *title = journal.title[first];
  const HoElement *completed = journal.completed[first];
  if (!title || !completed) return;
  float x = title->x.asNumber(), y = title->y.asNumber();
  float completedX = completed->x.asNumber(), completedY = completed->y.asNumber();
  float offset = 0.0f;
  for (int32_t i = first; i < first + kObjectivesPerColumn; i++) {
    HoElement *entryTitle = journal.title[i], *entryText = journal.text[i], *entryCompleted = journal.completed[i];
    if (!entryTitle || !entryText || !entryCompleted) continue;
    force(entryTitle, x, y + offset);
    force(entryCompleted, completedX, completedY + offset);
    if (measure.hasFont(entryCompleted)) measuredHeight(entryCompleted, measure);
    if (measure.hasFont(entryTitle)) offset += measuredHeight(entryTitle, measure) + spacing.title;
    force(entryText, x, y + offset);
    if (measure.hasFont(entryText)) offset += measuredHeight(entryText, measure) + spacing.text;
  }
}

}  // namespace

bool HoFontMeasure::hasFont(const HoElement *element) const {
  return fonts_.font(element->text.fontIndex) != nullptr;
}

// The text is the localized text whose key is the element's text value; failing that, that
// of its text key, which is what an element showing a localized objective holds (measured as
// nothing, such objectives would all stand on one line).
float HoFontMeasure::height(const HoElement *element) const {
  KText *font = fonts_.font(element->text.fontIndex);
  if (!font) return 0.0f;
  const char *text = nullptr;
  for (const HoValue *key : {&element->text.text, &element->text.textKey}) {
    if (!text && key->asText()) text = texts_.text(key->asText(), font->getEncoding());
  }
  if (!text) return 0.0f;
  int32_t right = static_cast<int32_t>(element->w.asNumber());
  return font->measureBlockHeight(text, -1, 0, right, 0, 0, 0, -1);
}

HoObjectiveSpacing HoObjectiveSpacing::from(const HoConfiguration *config) {
  HoObjectiveSpacing spacing;
  if (config) {
    spacing.title = config->getReal("journal.title.height", spacing.title);
    spacing.text = config->getReal("journal.text.height", spacing.text);
  }
  return spacing;
}

void layoutObjectives(const HoObjectiveElements &journal, const HoTextMeasure &measure,
                      const HoObjectiveSpacing &spacing) {
  for (int32_t first = 0; first < kObjectives; first += kObjectivesPerColumn) {
    layoutColumn(journal, first, measure, spacing);
  }
}
