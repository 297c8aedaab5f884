// HoWorldCommands: the element commands' changes to the element record (visibility,
// forced position, depth and angle, blend factor, borrowed image, tooltip, parent, animation
// and fade starts with their actions, frame triggers). The clock and fade steps that later
// hand the actions over belong to the scene update.
#include <cmath>
#include <string>

#include "media/hover_sound.h"
#include "scene/element.h"
#include "scene/element_clock.h"
#include "scene/element_image.h"
#include "scene/pointer_marks.h"
#include "scene/scene.h"
#include "script/script.h"
#include "script/script_context.h"
#include "shell/world_commands.h"
#include "shell/world_gameplay.h"
#include "shell/world_interface.h"
#include "text/text_input.h"

namespace {

constexpr float kMinimumClockSpeed = 0.01f;

// Replaces an action not yet run; the replaced one no longer holds its task.
void replaceAction(HoScriptContext &context, HoDeferred *&slot, HoDeferred *action) {
  if (slot && slot != action) discardDeferred(&context, slot);
  slot = action;
}

// Scene files may chain parents in a ring; the walk then ends once it has gone round it
// (a slow and a fast walker meet) instead of running forever.
bool isAncestor(const HoElement *candidate, const HoElement *element) {
  const HoElement *slow = element;
  for (const HoElement *fast = element; fast;) {
    if (fast == candidate) return true;
    fast = fast->parent;
    if (!fast) return false;
    if (fast == candidate) return true;
    fast = fast->parent;
    slow = slow->parent;
    if (fast == slow) return false;
  }
  return false;
}

}  // namespace

void HoWorldCommands::showElement(HoElement *element) {
  element->visible = 1;
  element->alpha.setNumber(1.0f);
}

void HoWorldCommands::hideElement(HoElement *element) { element->visible = 0; }

void HoWorldCommands::moveElement(HoElement *element, float x, float y) {
  element->forcedPosition = 1;
  element->forcedX = x;
  element->forcedY = y;
}

void HoWorldCommands::setElementZ(HoElement *element, float z) {
  element->forcedZ = 1;
  element->forcedZValue = z;
}

void HoWorldCommands::rotateElement(HoElement *element, float angle) {
  element->forcedAngle = 1;
  element->forcedAngleValue = angle;
}

void HoWorldCommands::blendElement(HoElement *element, float factor) { element->alphaMultiplier = factor; }

void HoWorldCommands::setElementImage(HoElement *element, HoElement *source) {
  showImageOf(element, source);
  context_.runtime.otherBusy++;
}

void HoWorldCommands::setElementTooltip(HoElement *element, const char *key) { element->tooltipKey = key; }

// A parent that would make the element its own ancestor is refused: the transform walks
// parents first and must end.
void HoWorldCommands::setElementParent(HoElement *element, HoElement *parent) {
  if (parent && isAncestor(element, parent)) return;
  element->parent = parent;
  element->parentName = parent ? parent->name : nullptr;
}

// The field shows the text and its scene's "#NAME" holds it at once, before the field's change
// reaches the variable in the next scene update.
void HoWorldCommands::setElementInputText(HoElement *element, const char *text) {
  if (!element->editField) return;
  setTextInputText(element->editField, text);
  HoScript *script = element->scene ? element->scene->script : nullptr;
  if (!script || !element->name) return;
  std::string name = std::string("#") + element->name;
  HoVariable *variable = findVariable(script, context_.intern(name.c_str()));
  if (variable && variable->value) variable->value->set(kValueText, context_.intern(text));
}

void HoWorldCommands::setElementCursor(HoElement *element, int32_t cursor) {
  element->pointerIndex = static_cast<uint8_t>(cursor);
}

bool HoWorldCommands::animateElement(HoElement *element, int32_t start, int32_t end, float speed,
                                     HoDeferred *action, bool nonBlocking) {
  element->clockStart = start;
  element->clockEnd = end;
  element->clockSpeed = speed >= kMinimumClockSpeed ? speed : kMinimumClockSpeed;
  element->clock = static_cast<float>(start);
  element->forcedPosition = 0;
  element->animating = 1;
  element->animationNonBlocking = nonBlocking ? 1 : 0;
  replaceAction(context_, element->animationAction, action);
  return true;
}

bool HoWorldCommands::afterAnimate(HoElement *element, HoDeferred *action, bool nonBlocking) {
  element->afterAnimatePending = 1;
  element->afterAnimateNonBlocking = nonBlocking ? 1 : 0;
  replaceAction(context_, element->afterAnimateAction, action);
  return true;
}

// A fade that ends as it starts counts no busy step of its own: the command counted one.
void HoWorldCommands::handOver(HoElement *element, HoDeferred *&action) { handOverAction(element, action, nullptr); }

// The fade ends now: a fade-out hides the element and the action is handed over.
void HoWorldCommands::finishFade(HoElement *element) {
  element->fadeCounter = element->fadeLength = 0;
  if (!element->fadingIn) element->visible = 0;
  handOver(element, element->fadeAction);
}

// A running fade keeps its progress in proportion when neither fade has an action;
// otherwise it finishes first and the new one starts from 0.
bool HoWorldCommands::fadeElement(HoElement *element, bool fadeIn, int32_t steps, HoDeferred *action,
                                  bool nonBlocking) {
  if (steps < 0) steps = 0;
  int32_t counter = 0;
  if (element->fadeCounter < element->fadeLength) {
    if (!element->fadeAction && !action) {
      counter = static_cast<int32_t>(static_cast<int64_t>(steps) * element->fadeCounter / element->fadeLength);
    } else {
      finishFade(element);
    }
  }
  element->fadeCounter = counter;
  element->fadeLength = world_.closing ? 0 : steps;
  element->fadingIn = fadeIn ? 1 : 0;
  element->fadeNonBlocking = nonBlocking ? 1 : 0;
  replaceAction(context_, element->fadeAction, action);
  if (fadeIn) element->visible = 1;
  if (element->fadeCounter >= element->fadeLength) finishFade(element);
  return true;
}

// One trigger per event: attaching again moves it to the new frame.
void HoWorldCommands::attachFrameEvent(HoElement *element, HoEvent *event, int32_t frame) {
  HoArray<HoFrameTrigger> &triggers = element->frameTriggers;
  for (int32_t i = 0; i < triggers.count(); i++) {
    if (triggers[i]->event != event) continue;
    if (frame < 0) {
      triggers.removeAt(i);
    } else {
      triggers[i]->frame = frame;
    }
    return;
  }
  if (frame < 0) return;
  HoFrameTrigger *trigger = context_.newRecord<HoFrameTrigger>();
  trigger->frame = frame;
  trigger->event = event;
  triggers.append(trigger);
}

void HoWorldCommands::setHoverSound(HoElement *element, HoSound *sound, float volume) {
  element->text.hoverSound = replaceHoverSound(element->text.hoverSound, sound);
  element->text.hoverVolume = volume;
}

bool HoWorldCommands::offersInteraction(HoElement *element) {
  return element->visible || element->proActive.asInteger() != 0;
}

void HoWorldCommands::markInteraction(HoElement *element, const HoInteractionMark &mark) {
  if (mark.kind == HoInteraction::kUse && gameplay_) gameplay_->addUseTarget(mark.item, element);
  applyInteractionMark(element, mark);
}
