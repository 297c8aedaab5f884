// A command host that shows, hides and fades elements as the world does, fades ending at once.
#pragma once

#include "scene/element.h"
#include "script/command_host.h"

struct ElementHost : HoCommandHost {
  void showElement(HoElement *element) override { element->visible = 1; }
  void hideElement(HoElement *element) override { element->visible = 0; }
  bool fadeElement(HoElement *element, bool fadeIn, int32_t, HoDeferred *, bool) override {
    element->visible = fadeIn ? 1 : 0;
    return true;
  }
};
