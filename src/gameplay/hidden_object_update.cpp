// The hidden-object update of a scene, once per update step: the disappear effects of found
// objects, the strike-out bookkeeping with the refill from the reserve, and the completion
// check.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/numbers.h"
#include "gameplay/hidden_objects.h"
#include "media/emitter.h"
#include "media/particle_pool.h"
#include "scene/element.h"
#include "scene/scene.h"
#include "script/command_host.h"
#include "script/runtime.h"
#include "script/script_context.h"

namespace {

// Steps over which the original element fades out once its picked variant is fully visible.
constexpr int32_t kPickedFadeSteps = 20;
constexpr float kOnTop = -1000.0f;

HoCommandHost *hostOf(const HoInterfaceWorld &world) {
  // Falls back to a static default host, so callers here need no check for a missing runtime host.
  static HoCommandHost none;
  HoCommandHost *host = world.context ? world.context->runtime.host() : nullptr;
  return host ? host : &none;
}

// The element's alpha as drawn: its alpha, through a running fade.
float computedAlpha(const HoElement *element) {
  float alpha = element->alpha.asNumber();
  // A running fade scales the alpha by its progress: 5 of 20 steps gives 0.25 of it fading in and
  // 0.75 fading out.
  if (element->fadeLength > 0 && element->fadeCounter < element->fadeLength) {
    float f = static_cast<float>(element->fadeCounter) / static_cast<float>(element->fadeLength);
    alpha *= element->fadingIn ? f : 1.0f - f;
  }
  return element->visible ? alpha : 0.0f;
}

float horizontalScale(const HoElement *element) {
  float scale = element->absoluteSx.asNumber();
  // A non-positive scale counts as 1, so the dissolve progress still advances.
  return scale > 0.0f ? scale : 1.0f;
}

bool fullyStruck(const HoHiddenObjectEntry *entry) { return entry->struckCount >= entry->instances.count(); }

// The element's scale multiplied for this step: its transform has been computed in this step's
// scene update and the next one computes it afresh.
void swell(HoElement *element, float factor) {
  element->absoluteSx.setNumber(element->absoluteSx.asNumber() * factor);
  element->absoluteSy.setNumber(element->absoluteSy.asNumber() * factor);
  element->w.setNumber(element->w.asNumber() * factor);
  element->h.setNumber(element->h.asNumber() * factor);
}

}  // namespace

// Rotates the four corners of the anchored rectangle about (absX, absY) and keeps their
// axis-aligned bounds; unrotated, 100 by 50 with anchor 0.5 gives x0 ± 50 and y0 ± 25.
void elementScreenBounds(const HoElement *element, float *minX, float *minY, float *maxX, float *maxY) {
  float w = element->w.asNumber(), h = element->h.asNumber();
  float left = -element->anchorX.asNumber() * w, top = -element->anchorY.asNumber() * h;
  float angle = element->absoluteAngle.asNumber();
  float s = trig::sinDegrees(angle), c = trig::cosDegrees(angle);
  float x0 = element->absX.asNumber(), y0 = element->absY.asNumber();
  const float corners[4][2] = {{left, top}, {left + w, top}, {left + w, top + h}, {left, top + h}};
  *minX = *minY = 1e30f;
  *maxX = *maxY = -1e30f;
  for (const auto &corner : corners) {
    float x = x0 + corner[0] * c - corner[1] * s;
    float y = y0 + corner[0] * s + corner[1] * c;
    *minX = std::min(*minX, x), *maxX = std::max(*maxX, x);
    *minY = std::min(*minY, y), *maxY = std::max(*maxY, y);
  }
}

void HoHiddenObjects::disappearType2(HoElement *element, HoElement *picked, HoHiddenObjectState *record) {
  // The counter starts at -70 when found and rises one per step; at 0 this animation ends.
  int32_t o = ++record->disappearCounter;
  if (picked != element && computedAlpha(picked) == 1.0f) hostOf(world)->hideElement(element);
  // Per-step scale: 1.0 for -69 to -50, rising to 1.3 at -30, then falling by 1/30 per step to 0.3
  // at 0.
  float t = o >= -29 ? 1.3f - static_cast<float>(o + 30) * 0.033333335f
            : o < -49 ? 1.0f
                      : static_cast<float>(o + 50) * 0.05f * 0.3f + 1.0f;
  swell(picked, t);
  if (o == -69) {
    record->dissolveEffects[0] = world.startEffect("ho_dissolve", picked->scene, picked->absX.asNumber(),
                                                   picked->absY.asNumber());
    record->dissolveEffects[1] = world.startEffect("ho_dissolve2", picked->scene, picked->absX.asNumber(),
                                                   picked->absY.asNumber());
  }
  // At 0 the effects stop and the picked element is hidden and marked gone, which bookStrikes
  // waits for.
  if (o < 0) return;
  if (world.particles) {
    for (HoEmitter *&effect : record->dissolveEffects) stopEffect(*world.particles, effect);
  }
  hostOf(world)->hideElement(picked);
  record->disappearing = 0;
  record->gone = 1;
}

void HoHiddenObjects::disappearType1(HoElement *element, HoElement *picked, HoHiddenObjectState *record) {
  const HoHiddenObjectSettings &k = settings;
  int32_t o = ++record->disappearCounter;
  // The scale follows sin(a)/a plus 0.22, with a advancing by disappearPhase per step; past
  // clampStart the excess over that point's value shrinks linearly, so the scale settles there.
  float a = static_cast<float>(o + 70) * k.disappearPhase + k.disappearMinX;
  float s = k.disappearScale * ((a != 0.0f ? std::sin(a) / a : 1.0f) + 0.22f) + 1.0f;
  if (a >= k.clampStart) {
    float s0 = k.disappearScale * (std::sin(k.clampStart) / k.clampStart + 0.22f) + 1.0f;
    s = (s - s0) * std::max(0.0f, 1.0f - (a - k.clampStart) * k.clampFactor) + s0;
  }
  swell(picked, s);
  picked->sortDepth = kOnTop;
  // The original fades out over 20 steps once the picked variant is fully visible, unless it is
  // hidden or already fading out.
  if (picked != element && computedAlpha(picked) == 1.0f && element->visible && !(element->fadeLength > 0 && !element->fadingIn)) {
    hostOf(world)->fadeElement(element, false, kPickedFadeSteps, nullptr, false);
  }
  // Dissolve effects start when the counter reaches 0, at the top-left of the bounds measured the
  // step before.
  if (o == 0) {
    record->dissolveEffects[0] = world.startEffect("ho_dissolve", picked->scene, record->minX, record->minY);
    record->dissolveEffects[1] = world.startEffect("ho_dissolve2", picked->scene, record->minX, record->minY);
  }
}

void HoHiddenObjects::endDissolve(HoElement *element, HoElement *picked, HoHiddenObjectState *record) {
  if (world.particles) {
    for (HoEmitter *&effect : record->dissolveEffects) stopEffect(*world.particles, effect);
  }
  hostOf(world)->hideElement(picked);
  record->disappearing = 0;
  record->gone = 1;
  HoHiddenObjectState *own = element->hiddenObject;
  HoHiddenObjectEntry *entry = own ? own->entry : nullptr;
  // For a shown entry the found sparkle restarts on the HUD 10 pixels in from the entry's left
  // edge, x - 74 for the usual width 168.
  if (entry && entry->index >= 0 && entry->index < kShownHiddenObjectSlots) {
    if (world.particles) stopEffect(*world.particles, own->foundEffect);
    own->foundEffect = world.startEffect("ho_found", world.hud, entry->x - entry->width / 2 + 10.0f, entry->y);
  }
}

// The dissolve's particles run along the dissolving edge, spread over the object's height.
void HoHiddenObjects::placeDissolve(HoHiddenObjectState *record) {
  // Particles spawn at the sweep's edge, across half the width and a vertical spread of
  // 3.5·sqrt(height·0.2), about 15.7 for a height of 100.
  float x = record->minX + record->dissolveProgress;
  float y = (record->minY + record->maxY) / 2.0f;
  float halfWidth = (record->maxX - record->minX) / 2.0f;
  float spread = 3.5f * std::sqrt(std::max(0.0f, (record->maxY - record->minY) * 0.2f));
  for (HoEmitter *effect : record->dissolveEffects) {
    if (!effect) continue;
    moveEffect(effect, x, y);
    effect->spawnLimitX = halfWidth;
    effect->spawnLimitY = spread;
  }
}

void HoHiddenObjects::disappear(HoElement *element) {
  HoHiddenObjectState *own = element->hiddenObject;
  // The animation state lives on the picked element's record, while the found sparkle belongs to
  // the listed element's own record.
  HoElement *picked = own->picked ? own->picked : element;
  HoHiddenObjectState *record = picked->hiddenObject;
  if (!record) return;
  if (settings.disappearType == 2) {
    if (record->disappearing) disappearType2(element, picked, record);
    return;
  }
  if (record->disappearing) disappearType1(element, picked, record);
  elementScreenBounds(picked, &record->minX, &record->minY, &record->maxX, &record->maxY);
  if (record->disappearing && record->disappearCounter >= 0) {
    // The sweep grows with the counter from 0, scaled by the horizontal scale and disappearSpeed;
    // crossing the bounds' width ends the dissolve.
    record->dissolveProgress = static_cast<float>(record->disappearCounter) * horizontalScale(picked) *
                               settings.disappearSpeed * kDissolvePixelsPerStep;
    if (record->dissolveProgress >= record->maxX - record->minX) {
      endDissolve(element, picked, record);
    }
  }
  if (world.particles) {
    for (HoEmitter *&effect : record->dissolveEffects) runEffect(*world.particles, effect, kEffectRun);
    runEffect(*world.particles, own->foundEffect, kEffectRun);
  }
  placeDissolve(record);
}

// Without a drawing of the list since the last step, the strike-outs that drawing would have
// completed are completed here, so the round ends whether or not the HUD shows the list.
void HoHiddenObjects::completeStrikesUndrawn(HoScene *scene) {
  KText *font = listFont;
  for (HoElement *element : scene->elements) {
    HoHiddenObjectState *record = element->hiddenObject;
    if (!record || !record->entry || record->entry->index >= kShownHiddenObjectSlots) continue;
    if (record->strikeProgress < 0.0f) continue;
    HoElement *picked = record->picked ? record->picked : element;
    if (!picked->hiddenObject || !picked->hiddenObject->gone) continue;
    // Completes what drawing would have: with no font, or with progress at the full strike length,
    // it snaps to -1.
    if (!font || record->strikeProgress >= strikeLength(element, font)) record->strikeProgress = -1.0f;
  }
}

void HoHiddenObjects::bookStrikes(HoScene *scene) {
  for (HoElement *element : scene->elements) {
    HoHiddenObjectState *record = element->hiddenObject;
    if (!record || !record->entry) continue;
    HoElement *picked = record->picked ? record->picked : element;
    HoHiddenObjectState *pickedRecord = picked->hiddenObject;
    if (!pickedRecord || !pickedRecord->gone) continue;
    HoHiddenObjectEntry *entry = record->entry;
    // While a strike runs it grows 2 pixels per step and keeps the name visible; with w 80 the
    // 100-pixel strike takes 50 steps.
    if (record->strikeProgress >= 0.0f) {
      record->strikeProgress += 2.0f;
      entry->alpha = 1.0f;
      continue;
    }
    // A finished strike books the instance once: gone is cleared against rebooking, the order is
    // set if find did not, and a fully struck name hides.
    if (world.particles) stopEffect(*world.particles, record->foundEffect);
    pickedRecord->gone = 0;
    record->found = 1;
    if (record->foundOrder == 0) record->foundOrder = ++entry->foundCount;
    entry->struckCount++;
    if (entry->struckCount == entry->instances.count()) entry->alpha = 0.0f;
  }
}

void HoHiddenObjects::refill(HoScene *scene) {
  HoArray<HoHiddenObjectEntry> &entries = scene->hiddenObjects.entries;
  // Each shown slot holding a fully struck entry swaps with the first unstruck entry past the
  // shown slots; both get index and grid position anew.
  int32_t shown = std::min(entries.count(), kShownHiddenObjectSlots);
  for (int32_t i = 0; i < shown; i++) {
    if (!fullyStruck(entries[i])) continue;
    for (int32_t j = kShownHiddenObjectSlots; j < entries.count(); j++) {
      if (fullyStruck(entries[j])) continue;
      std::swap(entries.begin()[i], entries.begin()[j]);
      for (int32_t slot : {i, j}) {
        HoHiddenObjectEntry *entry = entries[slot];
        entry->index = slot;
        entry->width = 168.0f;
        entry->height = 23.0f;
        hiddenObjectSlot(slot, shown, &entry->x, &entry->y);
      }
      break;
    }
  }
}

void HoHiddenObjects::checkCompletion(HoScene *scene) {
  HoHiddenObjectList &list = scene->hiddenObjects;
  bool allFound = true, allStruck = true;
  for (HoHiddenObjectEntry *entry : list.entries) {
    if (entry->foundCount < entry->instances.count()) {
      entry->alpha = 1.0f;
      allFound = false;
    }
    if (!fullyStruck(entry)) allStruck = false;
  }
  // With every instance found, the round ends once all strikes are booked, and finished keeps the
  // event from repeating; until then input stays blocked.
  if (list.finished || !allFound) return;
  if (allStruck) {
    list.mode = 0;
    list.finished = 1;
    raise(scene, "ho_finished");
  } else {
    world.blockInput();
  }
}

void HoHiddenObjects::update(HoScene *scene) {
  if (!scene || !scene->hiddenObjects.mode) return;
  for (HoElement *element : scene->elements) {
    if (element->hiddenObject && element->hiddenObject->entry) disappear(element);
  }
  // drawnSinceUpdate covers the time since the previous update; cleared here, it is set again only
  // by drawList.
  if (!scene->hiddenObjects.drawnSinceUpdate) completeStrikesUndrawn(scene);
  scene->hiddenObjects.drawnSinceUpdate = 0;
  // Strikes are completed before booking, booking before the refill reads struck counts, and the
  // refill before the completion check.
  bookStrikes(scene);
  refill(scene);
  checkCompletion(scene);
}
