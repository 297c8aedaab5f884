// The inventory bar over the update steps: its items' pictures and hover effects, sliding in
// and out, scrolling toward the first slot, the slots' geometry and hover enlargement, the
// items' fades, and the reset when a scene becomes current.
#include <cmath>
#include <string>

#include "core/numbers.h"
#include "gameplay/inventory.h"
#include "media/resource_cache.h"
#include "media/texture.h"
#include "scene/element.h"
#include "scene/scene.h"
#include "script/command_host.h"
#include "script/functions.h"
#include "script/runtime.h"
#include "script/script_context.h"

namespace {

// kSlotFollow moves an animated slot 0.04 slots per step, which takes 25 steps per slot.
// kAlphaStep makes a full fade take 50 steps. kOverrideFactor is the same per-slot factor scrollTo
// uses.
constexpr float kSlotFollow = 0.04f;
constexpr float kAlphaStep = 0.02f;
constexpr float kOverrideFactor = 0.025f;

// Falls back to one static host when there is no context or runtime host, so callers never test
// for null.
HoCommandHost *hostOf(const HoInterfaceWorld &world) {
  static HoCommandHost none;
  HoCommandHost *host = world.context ? world.context->runtime.host() : nullptr;
  return host ? host : &none;
}

// Steps value by step toward target without passing it: toward(0.98, 1, 0.04) gives 1, and a value
// already at the target stays there.
float toward(float value, float target, float step) {
  if (value < target) return value + step > target ? target : value + step;
  return value - step < target ? target : value - step;
}

}  // namespace

void HoInventory::prepare(const char *folder) {
  readInventorySettings(world.config, &settings);
  // visibleItems is raised to at least 1, so the visibility ranges and the scroll bounds have at
  // least one slot.
  if (settings.visibleItems < 1) settings.visibleItems = 1;
  if (elements.background) {
    // absX and absY are taken as the centre: absX 512 with w 640 gives an origin of 192.
    barOriginX = elements.background->absX.asNumber() - elements.background->w.asNumber() / 2.0f;
    barOriginY = elements.background->absY.asNumber() - elements.background->h.asNumber() / 2.0f;
  }
  std::string base = folder ? folder : "";
  for (HoInventoryItem *item : items_.items()) {
    if (world.cache) {
      // Loaded now and kept for the life of the world: the bar, the flights back and the
      // hand draw them at any time.
      item->image = world.cache->getTexture((base + item->name + ".png").c_str());
      if (item->image) world.cache->acquire(item->image);
      int32_t parts = itemNumber(item->totalCount);
      for (int32_t p = 0; item->multiPart && p < parts && p < kItemParts; p++) {
        char suffix[8];
        // %.2d gives two digits, so part 1 loads name_01.png. Parts are limited by both totalCount
        // and kItemParts.
        std::snprintf(suffix, sizeof suffix, "_%.2d", p + 1);
        item->partImages[p] = world.cache->getTexture((base + item->name + suffix + ".png").c_str());
        if (item->partImages[p]) world.cache->acquire(item->partImages[p]);
      }
    }
    placeSlot(item);
    // The hover effect starts at the slot's centre in the HUD scene; it stays null when the
    // library lacks it.
    item->hoverEffect = world.startEffect("inventory_hover", world.hud, item->slotX + item->slotWidth / 2.0f,
                                          item->slotY + item->slotHeight / 2.0f);
  }
}

void HoInventory::placeSlot(HoInventoryItem *item) {
  const HoInventorySettings &s = settings;
  float a = barOriginX, b = barOriginY;
  if (HoElement *bar = elements.background) {
    a = bar->absX.asNumber() - bar->w.asNumber() / 2.0f;
    b = bar->absY.asNumber() - bar->h.asNumber() / 2.0f;
  }
  // t is the item's offset from the animated first slot. With the defaults (step 76, bounds 10 and
  // 11), the slot is 55 wide and t = 2 on a bar edge of 100 gives x = 262.
  float t = item->animatedSlot - scrollPosition;
  item->slotX = t * s.slotStep + s.bound1 + a;
  item->slotY = s.bound1 + b;
  item->slotWidth = s.slotWidth - s.bound1 - s.bound2;
  item->slotHeight = s.slotHeight - s.bound1 - s.bound2;
  // The rest position uses the integer slot and firstSlot and the origin stored by prepare, not
  // the bar's current, possibly sliding, place.
  item->restX = static_cast<float>(item->slot - firstSlot) * s.slotStep + barOriginX + s.bound1;
  item->restY = barOriginY + s.bound1;
  float visible = static_cast<float>(s.visibleItems);
  // Visibility is full over [0, visible-1] and fades linearly over half a slot at each end: with 8
  // visible, t = 7.25 gives 0.5, and t = -0.25 also gives 0.5.
  if (t >= 0.0f && t <= visible - 1.0f) {
    item->visibility = 1.0f;
  } else if (t >= -0.5f && t < 0.0f) {
    item->visibility = (t + 0.5f) * 2.0f;
  } else if (t > visible - 1.0f && t <= visible - 0.5f) {
    item->visibility = (visible - 0.5f - t) * 2.0f;
  } else {
    item->visibility = 0.0f;
  }
}

void HoInventory::hover(HoInventoryItem *item) {
  float speed = settings.upscaleSpeed * 0.01f;
  // The item in hand grows by takenUpscaleSpeed/100 per step and jumps to -1 at 1; drawing uses
  // the absolute value, so it pulses.
  if (item == taken) {
    item->upscale += settings.takenUpscaleSpeed * 0.01f;
    if (item->upscale >= 1.0f) item->upscale = -1.0f;
  } else if (item == hovered) {
    item->upscale = item->upscale + speed > 1.0f ? 1.0f : item->upscale + speed;
    if (item->upscale >= settings.upscaleThreshold) item->hoverReached = 1;
  } else {
    item->upscale = item->upscale - speed < 0.0f ? 0.0f : item->upscale - speed;
    item->hoverReached = 0;
  }
  moveEffect(item->hoverEffect, item->slotX + item->slotWidth / 2.0f, item->slotY + item->slotHeight / 2.0f);
  // The effect emits only once the hovered item has reached the threshold; otherwise it idles with
  // its counters reset.
  if (world.particles) runEffect(*world.particles, item->hoverEffect, item->hoverReached ? kEffectRun : kEffectIdle);
}

void HoInventory::scroll(const HoBarStep &step) {
  float speed = scrollOverride > 0.0f ? scrollOverride : settings.scrollSpeed;
  // A just-picked item brings its slot into view: with 8 visible, firstSlot 0 and slot 9,
  // firstSlot becomes 2 and the speed is 0.05. Clearing lastPicked makes this happen once.
  if (lastPicked) {
    int32_t slot = lastPicked->slot, before = firstSlot;
    if (slot >= firstSlot + settings.visibleItems) {
      firstSlot = slot - settings.visibleItems + 1;
    } else if (slot >= 0 && slot < firstSlot) {
      firstSlot = slot;
    }
    if (firstSlot != before && settings.scrollSpeed > 0.0f) {
      scrollOverride = static_cast<float>(std::abs(firstSlot - before)) * kOverrideFactor;
    }
    HoValue shown;
    shown.setNumber(static_cast<float>(slot - firstSlot));
    callHook("on_pick_inventory_item", shown);
    lastPicked = nullptr;
  }
  float target = static_cast<float>(firstSlot);
  // A speed of 0 or less jumps straight to the target. The override lasts only until the target is
  // reached.
  scrollPosition = speed <= 0.0f ? target : toward(scrollPosition, target, speed);
  if (scrollPosition == target) {
    scrollOverride = 0.0f;
  } else {
    HoValue position;
    position.setNumber(scrollPosition);
    callHook("on_inventory_scrolling", position);
  }
  if (inventoryIndex) inventoryIndex->setNumber(scrollPosition);
  // Arrows are active only at rest, unblocked and idle. For example, with 10 items, firstSlot 2
  // and 8 visible, 10 is not below 10, so the right arrow stays off.
  bool arrows = scrollPosition == target && !step.barBlocked && step.gameIdle;
  HoCommandHost *host = hostOf(world);
  for (HoElement *arrow : {elements.left, elements.right}) {
    if (arrow) arrow->active.setNumber(0.0f);
  }
  if (arrows && elements.left && firstSlot > 0) elements.left->active.setNumber(1.0f);
  if (arrows && elements.right && firstSlot + settings.visibleItems < bar_.count()) {
    elements.right->active.setNumber(1.0f);
  }
  (void)host;
}

void HoInventory::runSlideClocks(int32_t from, int32_t to) {
  HoCommandHost *host = hostOf(world);
  for (HoElement *bar : {elements.background, elements.hudBackground}) {
    // Both layers run their clocks from -from to -to; with the defaults, sliding in runs from -70
    // to 0.
    if (bar) host->animateElement(bar, -from, -to, 1.0f, nullptr, true);
  }
}

// A missing background counts as stopped, so the sliding states never wait on it.
bool HoInventory::barElementStopped() const { return !elements.background || !elements.background->animating; }

void HoInventory::slide(const HoBarStep &step) {
  const HoInventorySettings &s = settings;
  if (showTimer > 0) showTimer--;
  if (pointerTimer > 0) pointerTimer--;
  // The wider zone holds the bar only once the pointer has come to its edge: a bar shown by a
  // pick does not stay over the scene because the pointer rests low where the item lay.
  float range = slideState == kBarHidden || !pointerCame ? s.yRangeIn : s.yRangeOut;
  // The zone assumes a 1024 by 768 screen. With the defaults, x lies in (150, 874], and y lies in
  // [728, 768) before the pointer arrives and in [628, 768) after.
  bool inZone = step.pointerX > s.xRange && step.pointerX <= 1024.0f - s.xRange && step.pointerY >= 768.0f - range &&
                step.pointerY < 768.0f;
  if (inZone) pointerCame = true;
  // At 100 steps per second, a timeout of 1.0 gives 100 steps, renewed on every step the pointer
  // is in the zone without holding anything.
  if (inZone && !step.holding) pointerTimer = roundToInteger(s.slideoutTimeout * 100.0f);
  bool forced = forceInventory && forceInventory->kind == kValueNumber && roundToInteger(forceInventory->number) > 0;
  bool mustShow = step.hiddenObjectScene || flights.running.count() > 0 || forced || showTimer > 0 ||
                  (!step.barBlocked && step.gameIdle && !step.inventoryDisabled && pointerTimer > 0);
  HoValue none;
  // When no background element exists, the sliding states are skipped.
  if (slideState == kBarHidden && mustShow) {
    slideState = kBarSlidingIn;
    callHook("on_inventory_slidein", none);
    if (elements.background) {
      runSlideClocks(s.animateFrom, s.animateTo);
    } else {
      slideState = kBarShown;
    }
  } else if (slideState == kBarSlidingIn && barElementStopped()) {
    slideState = kBarShown;
  } else if (slideState == kBarShown && slideDelay > 0) {
    if (inZone) {
      slideDelay = 0;
    } else if (--slideDelay == 0 && !step.inventoryDisabled) {
      slideState = kBarSlidingOut;
      callHook("on_inventory_slideout", none);
      if (elements.background) {
        runSlideClocks(s.animateTo, s.animateFrom);
      } else {
        slideState = kBarHidden;
      }
    }
  } else if (slideState == kBarShown && !mustShow) {
    slideDelay = 1;
  } else if (slideState == kBarSlidingOut && barElementStopped()) {
    slideState = kBarHidden;
  }
  // Hiding resets pointerCame, so the next showing uses the narrow zone again.
  if (slideState == kBarHidden) pointerCame = false;
}

void HoInventory::updateBar(const HoBarStep &step) {
  slide(step);
  // Scrolling is skipped while the bar is blocked. The animated slots below still move, and
  // placeSlot and hover use the new values.
  if (!step.barBlocked) scroll(step);
  for (HoInventoryItem *item : bar_) {
    item->animatedSlot = toward(item->animatedSlot, static_cast<float>(item->slot), kSlotFollow);
    item->indexValue.setNumber(item->animatedSlot);
    placeSlot(item);
    hover(item);
  }
}

void HoInventory::updateItemAlpha() {
  for (HoInventoryItem *item : items_.items()) {
    // Every item fades, not only those in the bar: toward 1 when picked and not used, otherwise
    // toward 0.
    item->alphaTarget = itemNumber(item->picked) != 0 && itemNumber(item->used) == 0 ? 1.0f : 0.0f;
    item->alpha = toward(item->alpha, item->alphaTarget, kAlphaStep);
  }
}

void HoInventory::resetForScene(HoScene *scene) {
  bool hiddenObject = scene && scene->isHiddenObject;
  HoCommandHost *host = hostOf(world);
  if (world.hud) {
    for (HoElement *element : world.hud->elements) {
      // In a hidden-object scene the hidden-object HUD elements are shown and the ordinary HUD
      // elements hidden, and the reverse otherwise.
      if (element->isHiddenObjectHud) hiddenObject ? host->showElement(element) : host->hideElement(element);
      if (element->isHud) hiddenObject ? host->hideElement(element) : host->showElement(element);
    }
  }
  for (HoElement *flash : {elements.pickupBack, elements.pickupFront}) {
    if (flash) host->hideElement(flash);
  }
  slideState = hiddenObject ? kBarShown : kBarHidden;
  slideDelay = showTimer = pointerTimer = 0;
  pointerCame = false;
  for (HoElement *bar : {elements.background, elements.hudBackground}) {
    if (!bar) continue;
    // The clock is parked as a finished run that ends there: a clock merely set would run on
    // and the track would carry the bar back into view (a run from 0 or later never ends).
    int32_t parked = hiddenObject ? -settings.animateTo : -settings.animateFrom;
    bar->animating = 0;
    // Hidden with animateFrom 70 parks the clock at -70, with start and end both -70; shown with
    // animateTo 0 parks it at 0 with start -1.
    bar->clockStart = parked < -1 ? parked : -1;
    bar->clockEnd = parked;
    bar->clock = static_cast<float>(parked);
  }
}
