// --check of texts against their boxes: the element texts of scene files and scripts measured
// with the game's fonts.
#include "shell/world_check_text_fit.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "core/numbers.h"
#include "scene/element.h"
#include "scene/scene.h"
#include "scene/scene_load.h"
#include "scene/scene_registry.h"
#include "script/command.h"
#include "script/script.h"
#include "text/font_table.h"
#include "text/localization.h"
#include "text/text.h"
#include "text/text_fit.h"

namespace {

constexpr int32_t kUtf8 = 1;
constexpr int32_t kStyleLeft = 0;
constexpr int32_t kStyleCentred = 2;

using Use = std::pair<HoElement *, std::string>;

// The element a property's base names: "$NAME" is the scene's variable that holds it.
HoElement *baseElement(const HoValue &base) {
  if (base.kind == kValueElement) return base.element;
  if (base.kind == kValueVariable && base.variable && base.variable->value &&
      base.variable->value->kind == kValueElement) {
    return base.variable->value->element;
  }
  return nullptr;
}

// "set $ELEMENT.text_key ~KEY" anywhere in a script, blocks included.
void scriptUses(const HoArray<HoCommand> &commands, std::set<Use> &uses) {
  for (const HoCommand *command : commands) {
    const HoValue *p = command->parameters;
    int32_t count = command->spec->parameterCount;
    if (std::string(command->spec->name) == "set" && count >= 2 && p[0].kind == kValueProperty &&
        p[0].property->name && std::string(p[0].property->name) == "text_key" && p[1].asText()) {
      if (HoElement *element = baseElement(p[0].property->base)) uses.insert({element, p[1].asText()});
    }
    for (int32_t i = 0; i < count; i++) {
      if (p[i].kind == kValueBlock && p[i].block) scriptUses(p[i].block->commands, uses);
    }
  }
}

std::string percent(float zoom) { return std::to_string(static_cast<int>(std::lround(zoom * 100.0f))) + " %"; }

std::string number(float value) { return std::to_string(static_cast<int>(std::lround(value))); }

}  // namespace

void checkTextFit(HoSceneRegistry &scenes, HoLocalization &texts, const HoFontTable &fonts, HoDataProblems &warnings) {
  if (texts.entries().count() == 0) return;
  for (HoScene *scene : scenes.scenes()) {
    std::set<Use> uses;
    for (HoElement *element : scene->elements) {
      if (const char *key = element->text.textKey.asText(); key && *key) uses.insert({element, key});
    }
    if (scene->script) scriptUses(scene->script->root.commands, uses);
    for (const Use &use : uses) {
      HoElement *element = use.first;
      const HoElementText &t = element->text;
      KText *font = fonts.font(t.fontIndex);
      // The size the scene file gives (the drawn w and h follow it once the scene runs).
      float w = element->width, h = element->height;
      if (!font || t.quadText || w <= 0.0f) continue;
      const char *utf8 = texts.text(use.second.c_str(), kUtf8);
      if (!utf8) continue;  // a missing key is reported by the key check
      std::string shown = utf8;
      const char *text = texts.text(use.second.c_str(), font->getEncoding());
      if (!text) continue;
      float width = t.centred ? static_cast<float>(roundToInteger(w)) : w;
      HoTextFit fit = fitTextBlock(*font, text, width, h, t.centred ? kStyleCentred : kStyleLeft);
      if (fit.zoom >= 1.0f) continue;
      std::string what = "text " + use.second + " (\"" + shown + "\") does not fit element " + element->name + " (" +
                         number(w) + " x " + number(h) + ") in font " + std::to_string(t.fontIndex) + ": ";
      what += fit.fits ? "drawn at " + percent(fit.zoom) : "it overflows even at " + percent(fit.zoom);
      warnings.push_back({sceneFilePath(element->scene ? element->scene : scene), 0, what});
    }
  }
}
