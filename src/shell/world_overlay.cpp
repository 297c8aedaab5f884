// HoWorld's drawing over every scene: the message line and the pointer overlay (the
// careless-click effect, the item in hand or the held object, the pointer picture and the
// tooltip with its text chosen for this frame).
#include "engine/window/window.h"
#include "gameplay/tooltip_text.h"
#include "media/emitter.h"
#include "media/sprite_batch.h"
#include "scene/pointer_cursor.h"
#include "scene/pointer_draw.h"
#include "scene/scene.h"
#include "shell/ho_game.h"
#include "shell/world.h"
#include "text/text.h"

// FIXME: stands in for the interface scene's drawing of msg_back and msg_text, and for their
// second drawing over the over-HUD scene while the message is on top, until element drawing
// exists: msg_text's text in its font at its position and colour, at the message's opacity.
void HoWorld::drawMessageStandIn() {
  HoElement *text = message_.text;
  if (!message_.shown || !text || !currentScene || flagSet(currentScene, currentScene->noHudValue, false)) return;
  KText *font = fonts_.font(text->text.fontIndex);
  const char *key = text->text.textKey.asText();
  const char *line = font && key ? localization_.text(key, font->getEncoding()) : nullptr;
  float alpha = text->alphaMultiplier * (text->baseAlpha.kind == kValueNumber ? text->baseAlpha.number : 1.0f);
  if (!line || alpha <= 0.0f) return;
  font->setColour(text->text.red, text->text.green, text->text.blue, alpha);
  font->drawLine(line, roundToInteger(text->x.asNumber()), roundToInteger(text->y.asNumber()), 0, -1);
}

// The pointer is chosen every frame; it and the tooltip are drawn only while the pointer is
// over the focused window.
void HoWorld::drawPointerOverlay() {
  HoCursorContext cursor;
  cursor.currentScene = currentScene;
  cursor.busy = context_.runtime.busy;
  cursor.transitionRunning = navigation_.transitionRunning();
  // The bar's view of the pointer is as its last input pass left it; it counts only while
  // the bar can be seen.
  bool barSeen = currentScene && !flagSet(currentScene, currentScene->noHudValue, false);
  cursor.overSlot = barSeen && gameplay_.inventory.hovered != nullptr;
  cursor.slotTakeable = barSeen && gameplay_.inventory.pressable != nullptr;
  selectCursor(pointer_, cursor);
  KWindow *window = game_.window;
  if (!window || !window->isSoftwareCursorShown()) return;
  if (carelessEffect_ && carelessEffect_->alive && spriteBatch_) {
    drawEmitter(particles_, carelessEffect_, 1.0f, *spriteBatch_);
    spriteBatch_->flush();
  }
  if (gameplay_.inventory.taken) {
    gameplay_.inventory.drawInHand(pointer_.x, pointer_.y, pointer_.cursorAlpha);
  } else if (pointer_.heldObject) {
    HoScene *active = topScene ? topScene : currentScene;
    gameplay_.hiddenObjects.drawHeld(pointer_.heldObject, pointer_.x, pointer_.y, pointer_.cursorAlpha,
                                     active && active->isHiddenObject);
  }
  // FIXME: a hovered inventory slot names the tooltip ("inventory_%s", running
  // "on_hover_inventory_item" when it changes); the overlay does not choose it yet.
  const char *text = elementTooltipText(pointer_, localization_);
  HoPointerPictures pictures;
  pictures.pointers = systemElements_.pointer;
  pictures.lights = systemElements_.pointerLight;
  pictures.grid = systemElements_.pointers;
  pictures.cursors = systemElements_.cursors;
  bool hardware = optionAsInteger(game_.options.hardwareCursor) != 0;
  drawPointer(pointer_, pictures, hardware ? HoCursorMode::kSystem : HoCursorMode::kSoftware);
  if (!text) text = portalTooltipText(pointer_, localization_);
  setTooltipText(tooltip_, text);
  KText *font = fonts_.font(gameConfig_->getInteger("hud.tooltip.font", 0));
  drawTooltip(tooltip_, font, localization_, pointer_.x, pointer_.y);
}
