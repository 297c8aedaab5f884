// HoWorld's message line and interface updates: msg_back and msg_text found in the interface
// scene, msg and msg_top handed to the message, and the message's step.
#include "scene/scene.h"
#include "shell/world.h"

void HoWorld::bindMessageElements() {
  HoScene *hud = scenes_->hud;
  message_.back = hud ? scenes_->findElement(hud, "msg_back") : nullptr;
  message_.text = hud ? scenes_->findElement(hud, "msg_text") : nullptr;
  // Saved games keep the text of the message on screen with the element.
  if (message_.text) message_.text->changed = 1;
  commands_.setMessage(&message_);
}

void HoWorldCommands::showMessage(const char *key, int32_t steps, HoMessagePlace place) {
  if (!message_) return;
  ::showMessage(*message_, messageFadeSteps(context_.gameConfig), place == HoMessagePlace::kTop, steps,
                context_.intern(key ? key : ""));
}

// Unless paused, the message advances while a location is in play that shows the interface;
// otherwise it stands still.
void HoWorld::stepInterface() {
  if (paused()) return;
  if (currentScene && !flagSet(currentScene, currentScene->noHudValue, false)) {
    stepMessage(message_, messageFadeSteps(gameConfig_));
  }
}

HoMessageState *HoWorldSaves::message() { return &world_.message(); }
