// The hidden-object list in the HUD bar: every shown entry's name in its colour, the
// strike-out growing along the name of the last instance found, with its sparkle following.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/numbers.h"
#include "engine/render/blend.h"
#include "engine/render/graphic.h"
#include "gameplay/hidden_objects.h"
#include "media/emitter.h"
#include "scene/element.h"
#include "scene/image_frame.h"
#include "scene/scene.h"
#include "script/script_context.h"
#include "text/localization.h"
#include "text/text.h"

namespace {

// Added to the text width to give a strike's full length, in both strikeLength and drawList, so
// both agree on when a strike ends.
constexpr float kStrikeMargin = 20.0f;

// The number of characters of a UTF-8 text.
int32_t characterCount(const char *text) {
  int32_t n = 0;
  // Skips UTF-8 continuation bytes (10xxxxxx), so a multibyte character counts once.
  for (const char *p = text; *p; p++) n += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
  return n;
}

// The first n characters of a UTF-8 text.
std::string prefix(const std::string &text, int32_t n) {
  size_t at = 0;
  for (int32_t seen = 0; at < text.size(); at++) {
    // Breaks on the start byte of character n (counting from 0), so that character is excluded; n
    // of 0 gives an empty text, and a shorter text comes back whole.
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && seen++ == n) break;
  }
  return text.substr(0, at);
}

// The image of element from (x1, y1) to x2 and its own height below.
void drawStretched(const HoElement *element, float x1, float y1, float x2) {
  HoImageFrame frame;
  // Frame 0 is stretched to span x1..x2 at its own height; a missing element, frame or picture
  // draws nothing.
  if (!element || !imageFrameAt(element->image, 0, &frame) || !frame.picture) return;
  float y2 = y1 + frame.height;
  KGraphic *graphic = frame.picture;
  graphic->setBlendFactors(K_BLEND_SRC_ALPHA, K_BLEND_INV_SRC_ALPHA);
  graphic->setColor(1.0f, 1.0f, 1.0f, 1.0f);
  graphic->drawRegionToQuad(frame.x1, frame.y1, frame.x2, frame.y1, frame.x2, frame.y2, frame.x1, frame.y2, x1, y1,
                            x2, y1, x2, y2, x1, y2);
}

}  // namespace

// The element's script property "concealed" is above 0.
bool HoHiddenObjects::concealed(const HoElement *element) {
  // A name absent from the name table belongs to no variable, so the result is false.
  const char *name = world.context ? world.context->names().find("concealed") : nullptr;
  HoVariable *variable = name ? element->variables.find(name) : nullptr;
  return variable && variable->value && variable->value->asNumber() > 0.0f;
}

std::string HoHiddenObjects::listName(const HoHiddenObjectEntry *entry) {
  const HoScene *scene = entry->scene;
  std::string key = scene && scene->parent ? std::string(scene->parent->name) + "_" + entry->name : entry->name;
  const char *local = world.localText(key.c_str());
  std::string name = local ? local : (std::strncmp(entry->name, "ho_", 3) == 0 ? entry->name + 3 : entry->name);
  int32_t waiting = entry->instances.count() - entry->struckCount;
  // Multi-instance entries show how many remain unstruck: 3 instances with 1 struck gives " (2)";
  // once all are struck the suffix goes.
  if (entry->instances.count() > 1 && waiting > 0) name += " (" + std::to_string(waiting) + ")";
  return name;
}

float HoHiddenObjects::strikeLength(HoElement *element, KText *font) {
  std::string name = listName(element->hiddenObject->entry);
  // Measures the same converted text drawList does, so both reach the same strike length.
  const char *text = world.localization ? world.localization->convert(name.c_str(), font->getEncoding()) : name.c_str();
  return font->measureWidth(text, 0, 1) + kStrikeMargin;
}

void HoHiddenObjects::drawList(HoScene *scene) {
  if (!scene) return;
  // Tells the next update the list was drawn, so strike completion is left to this drawing.
  scene->hiddenObjects.drawnSinceUpdate = 1;
  KText *font = listFont;
  float grey = settings.foundAlpha;
  // Instances share one entry; the drawn flag lets only one of them draw the name.
  for (HoHiddenObjectEntry *entry : scene->hiddenObjects.entries) entry->drawn = 0;
  for (HoElement *element : scene->elements) {
    HoHiddenObjectState *record = element->hiddenObject;
    HoHiddenObjectEntry *entry = record ? record->entry : nullptr;
    if (!entry || entry->index < 0 || entry->index >= kShownHiddenObjectSlots) continue;
    // With no font the strikes cannot be measured, so each gone instance's strike is marked
    // complete (-1) at once.
    if (!font) {
      HoElement *picked = record->picked ? record->picked : element;
      if (picked->hiddenObject && picked->hiddenObject->gone) record->strikeProgress = -1.0f;
      continue;
    }
    std::string name = listName(entry);
    std::string converted = world.localization ? world.localization->convert(name.c_str(), font->getEncoding())
                                               : name;
    float w = font->measureWidth(converted.c_str(), 0, 1);
    int32_t x = static_cast<int32_t>(std::lround(entry->x - w / 2.0f));
    int32_t y = static_cast<int32_t>(std::lround(entry->y - 10.0f));
    // The name is drawn by the first instance while nothing is struck, afterwards by the most
    // recently found one (its foundOrder equals foundCount).
    if (!entry->drawn && (entry->struckCount == 0 || record->foundOrder == entry->foundCount)) {
      if (entry->alpha > 0.0f) {
        // Offsets into the colour triples: 0 normal, 3 complex, 6 hidden; complex wins over
        // concealed.
        int32_t colour = entry->complex ? 3 : concealed(element) ? 6 : 0;
        const float *c = settings.colours + colour;
        font->setColour(c[0], c[1], c[2], entry->alpha);
        font->drawLine(converted.c_str(), x, y);
      }
      entry->drawn = 1;
    }
    float length = w + kStrikeMargin;
    // A negative progress is drawn at full length; reaching the length snaps it to -1, which lets
    // bookStrikes count the instance.
    if (record->strikeProgress >= length) record->strikeProgress = -1.0f;
    float drawnLength = record->strikeProgress < 0.0f ? length : record->strikeProgress;
    moveEffect(record->foundEffect, entry->x - length / 2.0f + drawnLength, entry->y);
    // Only the instance found last of all draws the grey text and the strike.
    if (record->foundOrder != entry->instances.count() || drawnLength <= 0.0f) continue;
    int32_t n = characterCount(name.c_str());
    // Covered characters scale with the length less 10: w 100, 10 characters and drawnLength 60
    // give 5; a full 120 gives 11, clamped to 10.
    int32_t shown = w > 0.0f ? static_cast<int32_t>((drawnLength - 10.0f) / w * static_cast<float>(n)) : n;
    shown = shown < 0 ? 0 : shown > n ? n : shown;
    std::string part = prefix(name, shown);
    if (world.localization) part = world.localization->convert(part.c_str(), font->getEncoding());
    font->setColour(grey, grey, grey, 1.0f);
    font->drawLine(part.c_str(), x, y);
    if (strikeout) {
      float top = static_cast<float>(y) + settings.strikeoutOffsetY;
      drawStretched(strikeout, static_cast<float>(x), top, static_cast<float>(x) + drawnLength);
    }
  }
}

// Draws the picked variant of the held element at its current animation frame, centred on (x, y)
// or 5 pixels below and right of it, then restores opaque colour.
void HoHiddenObjects::drawHeld(const HoElement *held, float x, float y, float alpha, bool centred) {
  const HoHiddenObjectState *record = held ? held->hiddenObject : nullptr;
  const HoElement *picked = record && record->picked ? record->picked : held;
  HoImageFrame frame;
  if (!picked || !imageFrameAt(picked->image, roundToInteger(picked->clock), &frame) || !frame.picture) return;
  float left = centred ? x - frame.width / 2.0f : x + 5.0f;
  float top = centred ? y - frame.height / 2.0f : y + 5.0f;
  KGraphic *graphic = frame.picture;
  graphic->setBlendFactors(K_BLEND_SRC_ALPHA, K_BLEND_INV_SRC_ALPHA);
  graphic->setColor(1.0f, 1.0f, 1.0f, alpha);
  graphic->drawRegionToQuad(frame.x1, frame.y1, frame.x2, frame.y1, frame.x2, frame.y2, frame.x1, frame.y2, left, top,
                            left + frame.width, top, left + frame.width, top + frame.height, left,
                            top + frame.height);
  graphic->setColor(1.0f, 1.0f, 1.0f, 1.0f);
}
