// The tooltip text chosen from the pointer's targets.
#include "gameplay/tooltip_text.h"

#include <cstdio>

#include "engine/system/encoding.h"
#include "scene/element.h"
#include "scene/pointer_state.h"
#include "text/localization.h"

const char *slotTooltipText(const char *itemName, HoLocalization &texts) {
  // Asked every frame while a slot is hovered: the key is made without allocating.
  char key[256];
  // snprintf returns the length it wanted to write, so a result of 256 or more means the key was
  // cut; for example, a 246-byte item name makes a key of 256 bytes and gets null rather than a
  // lookup of a truncated key.
  if (!itemName || std::snprintf(key, sizeof key, "inventory_%s", itemName) >= static_cast<int>(sizeof key)) {
    return nullptr;
  }
  return texts.text(key, KEncoding::kUtf8);
}

const char *elementTooltipText(const HoPointerState &pointer, HoLocalization &texts) {
  const HoElement *element = nullptr;
  // The list order is the priority, and the first non-null target wins. If that target has no key
  // or an inactive tooltip, the result is null, because the later targets are never tried.
  for (const HoElement *candidate : {pointer.look.hover, pointer.pick.hover, pointer.itemTarget, pointer.use.hover,
                                     pointer.hovered, pointer.goTo.hover}) {
    if (candidate) {
      element = candidate;
      break;
    }
  }
  if (!element || !element->tooltipKey || !*element->tooltipKey || element->tooltipActive.asInteger() <= 0) return nullptr;
  return texts.text(element->tooltipKey, KEncoding::kUtf8);
}

const char *portalTooltipText(const HoPointerState &pointer, HoLocalization &texts) {
  const HoElement *portal = pointer.goTo.hover;
  // The look target is used only when the go-to target is missing or leads to no scene.
  if (!portal || !portal->portalScene) portal = pointer.look.hover;
  if (!portal || !portal->portalScene || !portal->name) return nullptr;
  return texts.text(portal->name, KEncoding::kUtf8);
}
