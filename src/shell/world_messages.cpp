// HoWorld's message line and interface updates: msg_back and msg_text found in the interface
// scene, msg and msg_top handed to the message, and the step of the message, the careless-click
// effect and the tooltip.
#include "scene/scene.h"
#include "gameplay/interface_world.h"
#include "gameplay/tooltip.h"
#include "shell/world.h"

void HoWorld::bindInterfaceElements() {
  message_.back = systemElements_.messageBack;
  message_.text = systemElements_.messageText;
  // Saved games keep the text of the message on screen with the element.
  if (message_.text) message_.text->changed = 1;
  commands_.setMessage(&message_);
  tooltip_.left = systemElements_.tooltipLeft;
  tooltip_.back = systemElements_.tooltipBack;
  tooltip_.right = systemElements_.tooltipRight;
}

void HoWorldCommands::showMessage(const char *key, int32_t steps, HoMessagePlace place) {
  if (!message_) return;
  ::showMessage(*message_, messageFadeSteps(context_.gameConfig), place == HoMessagePlace::kTop, steps,
                context_.intern(key ? key : ""));
}

// Unless paused, the message advances while a location is in play that shows the interface;
// otherwise it stands still.
void HoWorld::stepMessageAndTooltip() {
  if (!paused() && currentScene && !flagSet(currentScene, currentScene->noHudValue, false)) {
    stepMessage(message_, messageFadeSteps(gameConfig_));
  }
  // The careless-click effect follows the pointer and emits while the over-click penalty
  // lasts; otherwise its particles only age.
  if (!paused()) {
    moveEffect(carelessEffect_, pointer_.x, pointer_.y);
    runEffect(particles_, carelessEffect_, pointer_.overClickPenalty > 0 ? kEffectRun : kEffectIdle);
  }
  stepTooltip(tooltip_);
  if (slotHoverPending_) {
    slotHoverPending_ = false;
    callHook("on_hover_inventory_item");
  }
}

HoMessageState *HoWorldSaves::message() { return &world_.message(); }
