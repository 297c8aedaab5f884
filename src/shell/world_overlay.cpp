// HoWorld's drawing over every scene: the message on top, the subtitle and the pointer overlay
// (the careless-click effect, the item in hand or the held object, the pointer picture and the
// tooltip with its text chosen for this frame).
#include "engine/window/window.h"
#include "gameplay/inventory.h"
#include "gameplay/tooltip_text.h"
#include "media/emitter.h"
#include "media/sprite_batch.h"
#include "media/texture.h"
#include "scene/pointer_cursor.h"
#include "scene/pointer_draw.h"
#include "scene/scene_draw.h"
#include "scene/scene_registry.h"
#include "scene/scene.h"
#include "shell/ho_game.h"
#include "shell/world.h"
#include "text/text.h"

// A message on top is drawn once more over the over-HUD scene: msg_back's picture and
// msg_text's text as the interface scene draws them, while a location shows the interface.
void HoWorld::drawMessageOnTop() {
  if (!message_.onTop || !scenes_->overHud) return;
  if (!currentScene || flagSet(currentScene, currentScene->noHudValue, false)) return;
  HoElement *elements[2] = {message_.back, message_.text};
  HoScene *hud = elements[0] ? elements[0]->scene : elements[1] ? elements[1]->scene : nullptr;
  if (!hud) return;
  drawSceneElements(hud, elements, 2, sceneZoom(hud), sceneDrawing());
}

// The subtitle of a voiced line, over every scene and under the pointer, in the font
// "hud.subtitle.font" (0: font 1) on a band drawn through the picture of "white".
void HoWorld::drawSubtitle() {
  KText *font = fonts_.font(gameConfig_->getInteger("hud.subtitle.font", 0));
  HoTexture *white = systemElements_.white;
  ::drawSubtitle(media_.subtitle, font, localization_, white ? white->graphic : nullptr);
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
  HoInventoryItem *slot = cursor.overSlot ? gameplay_.inventory.hovered : nullptr;
  const char *text = nullptr;
  if (gameplay_.inventory.taken) {
    // The item in hand follows the over-HUD scene only while the location shows the interface.
    if (barSeen) gameplay_.inventory.drawInHand(pointer_.x, pointer_.y, pointer_.cursorAlpha);
  } else if (pointer_.heldObject) {
    HoScene *active = topScene ? topScene : currentScene;
    gameplay_.hiddenObjects.drawHeld(pointer_.heldObject, pointer_.x, pointer_.y, pointer_.cursorAlpha,
                                     active && active->isHiddenObject);
  } else if (slot) {
    text = slotTooltipText(slot->name, localization_);
  }
  if (!text) text = elementTooltipText(pointer_, localization_);
  HoPointerPictures pictures;
  pictures.pointers = systemElements_.pointer;
  pictures.lights = systemElements_.pointerLight;
  pictures.grid = systemElements_.pointers;
  pictures.cursors = systemElements_.cursors;
  bool hardware = optionAsInteger(game_.options.hardwareCursor) != 0;
  drawPointer(pointer_, pictures, hardware ? HoCursorMode::kSystem : HoCursorMode::kSoftware);
  if (!text) text = portalTooltipText(pointer_, localization_);
  // A new text over a slot runs the hover hook, in the next step: scripts do not run while
  // the frame is drawn.
  if (setTooltipText(tooltip_, text) == HoTooltipChange::kNew && slot) slotHoverPending_ = true;
  KText *font = fonts_.font(gameConfig_->getInteger("hud.tooltip.font", 0));
  drawTooltip(tooltip_, font, localization_, pointer_.x, pointer_.y);
}
