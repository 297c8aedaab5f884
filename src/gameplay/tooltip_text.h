// Which text the tooltip shows for what lies under the pointer: the item of a hovered slot of
// the bar, the tooltip key of the nearest element of this step, else the name of a portal
// under it.
#pragma once

struct HoPointerState;
class HoLocalization;

// The localized text (UTF-8) of the key "inventory_" + the item's name; null without one.
const char *slotTooltipText(const char *itemName, HoLocalization &texts);
// The localized text (UTF-8) of the tooltip key of the first of the look, pick, item and use
// targets, the hovered element and the go-to target that exists, when that key is set and
// its tooltip_active rounds above 0; null otherwise.
const char *elementTooltipText(const HoPointerState &pointer, HoLocalization &texts);
// The localized text whose key is the name of the go-to target if it is a portal, else of
// the look target if it is one; null otherwise.
const char *portalTooltipText(const HoPointerState &pointer, HoLocalization &texts);
