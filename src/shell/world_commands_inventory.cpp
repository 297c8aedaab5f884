// HoWorldCommands: pick, use and untake on the world's inventory and hidden-object game.
#include "scene/pointer_state.h"
#include "shell/world_commands.h"
#include "shell/world_gameplay.h"

void HoWorldCommands::pick(HoScript *script, const HoValue &what, HoEvent *event, HoElement *instance) {
  (void)script;
  if (!gameplay_) return;
  gameplay_->pick(what, event, instance);
}

// The use command takes one piece unless told otherwise.
void HoWorldCommands::useItem(HoInventoryItem *item, int32_t pieces, bool piecesGiven) {
  if (gameplay_) gameplay_->inventory.useItem(item, piecesGiven ? pieces : 1);
}

void HoWorldCommands::untake() {
  if (gameplay_ && pointer_) gameplay_->untake(*pointer_);
}
