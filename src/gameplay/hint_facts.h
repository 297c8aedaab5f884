// HoGameplayHintFacts: the hint scan's questions answered by the hidden-object records and the
// inventory items themselves.
#pragma once

#include "gameplay/hint_search.h"

class HoGameplayHintFacts : public HoHintFacts {
 public:
  bool stillToFind(const HoElement *element) const override;
  HoElement *dropTarget(const HoElement *element) const override;
  bool itemReady(HoScriptContext *context, HoInventoryItem *item) const override;
};
