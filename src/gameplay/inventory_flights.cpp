// Pick flights: starting one from an element (into its item's slot or into the journal) or
// from the pointer (the item in hand going back), stepping them with their effects and the
// arrival flash, delivering the item, and finishing.
#include <cstring>

#include "core/numbers.h"
#include "gameplay/inventory.h"
#include "media/emitter.h"
#include "media/particle_pool.h"
#include "scene/element.h"
#include "scene/scene.h"
#include "script/command_host.h"
#include "script/functions.h"
#include "script/runtime.h"
#include "script/script_context.h"
#include "script/script_objects.h"

namespace {

constexpr int32_t kFadeOutSteps = 5;
constexpr int32_t kShowAfterFlight = 200;

HoCommandHost *hostOf(const HoInterfaceWorld &world) {
  static HoCommandHost none;
  HoCommandHost *host = world.context ? world.context->runtime.host() : nullptr;
  return host ? host : &none;
}

// The part number of an element named like "crank_02": the two digits after the last "_".
int32_t partOf(const HoElement *element) {
  const char *name = element && element->name ? element->name : "";
  size_t n = std::strlen(name);
  if (n < 3 || name[n - 3] != '_' || name[n - 2] < '0' || name[n - 2] > '9' || name[n - 1] < '0' ||
      name[n - 1] > '9') {
    return 0;
  }
  return (name[n - 2] - '0') * 10 + (name[n - 1] - '0');
}

void signal(HoEvent *event) {
  if (event) event->pending = 1;
}

}  // namespace

void HoInventory::startFlight(int32_t kind, HoElement *element, HoInventoryItem *item, HoEvent *event, float x,
                              float y) {
  HoPickAnimation *flight = flights.take();
  flight->kind = kind;
  flight->item = item;
  flight->event = event;
  flight->element = element;
  // Steps are hundredths of a second, so a picking time of 0.75 gives 75 steps. The floor of 1
  // lets step reach duration even when the setting is 0.
  flight->duration = roundToInteger(settings.pickingTime * 100.0f);
  if (flight->duration < 1) flight->duration = 1;
  if (item) {
    // An item not yet used counts a pending pick until deliver books it, and handlePointer keeps
    // an item with pending picks from being pressed. A flight back skips addToBar. A used item
    // only marks the flight, so deliver neither picks it nor counts anything down.
    if (itemNumber(item->used) == 0) {
      item->pendingPicks++;
      if (kind != kFlightBack) addToBar(item);
      lastPicked = item;
    } else {
      flight->alreadyUsed = 1;
    }
  }
  bool usable = !item || !flight->alreadyUsed;
  // An element with an image flies its own picture from its absolute pose, unless its item is
  // already used.
  if (usable && element && element->image) {
    flight->image = element->image;
    HoFlightPose &from = flight->start;
    from.x = element->absX.asNumber();
    from.y = element->absY.asNumber();
    from.width = element->w.asNumber();
    from.height = element->h.asNumber();
    from.anchorX = element->anchorX.asNumber();
    from.anchorY = element->anchorY.asNumber();
    from.angle = element->absoluteAngle.asNumber();
    HoFlightPose &to = flight->target;
    if (kind == kFlightToJournal) {
      // The journal target is a fixed 60×60 box centred on (60, 673). It keeps the start angle, so
      // the flight does not rotate.
      to = HoFlightPose{60.0f, 673.0f, 60.0f, 60.0f, 0.5f, 0.5f, from.angle};
      HoValue none;
      callHook("on_diary_picked", none);
    } else if (item) {
      // The slot is placed first: aimAtSlot leaves the target untouched while the item has no
      // slot.
      placeSlot(item);
      aimAtSlot(flight);
    }
    flight->phase = 1;
    flight->step = 0;
    // Both effects start where the element stood. updateFlights steps them and keeps the record
    // until both are gone.
    flight->effects[0] = world.startEffect("object_found", world.hud, from.x, from.y);
    flight->effects[1] = world.startEffect("object_found2", world.hud, from.x, from.y);
    world.blockInput();
    return;
  }
  // Without an image, or for a used item, only a flight back is animated. Any other kind delivers
  // and finishes at once.
  if (kind != kFlightBack) return finishFlight(flight);
  flight->texture = item ? item->image : nullptr;
  // The item's picture starts under the pointer at its slot size, centred, unrotated; a flight
  // back starts no effects.
  flight->start = HoFlightPose{x, y, item ? item->slotWidth : 0.0f, item ? item->slotHeight : 0.0f, 0.5f, 0.5f, 0.0f};
  if (item) {
    placeSlot(item);
    aimAtSlot(flight);
  }
  flight->phase = 1;
  flight->step = 0;
}

// A flight into the bar lands on its item's slot as the slot stands in this step: the bar may
// be sliding in or scrolling to show the item while it flies, and the flight then ends where
// the item is drawn, not where its slot was when it started.
void HoInventory::aimAtSlot(HoPickAnimation *flight) {
  HoInventoryItem *item = flight->item;
  // Journal flights and items out of the bar keep the target they already have.
  if (!item || item->slot < 0 || flight->kind == kFlightToJournal) return;
  if (flight->kind == kFlightBack) {
    // A flight back is centre-anchored, so it aims at the slot's centre: a 64×64 slot at (300,
    // 680) gives (332, 712).
    flight->target = HoFlightPose{item->slotX + item->slotWidth / 2.0f, item->slotY + item->slotHeight / 2.0f,
                                  item->slotWidth, item->slotHeight, 0.5f, 0.5f, 0.0f};
  } else {
    // Other flights use a top-left anchor and keep their start angle.
    flight->target =
        HoFlightPose{item->slotX, item->slotY, item->slotWidth, item->slotHeight, 0.0f, 0.0f, flight->start.angle};
  }
}

void HoInventory::putBack(float x, float y) {
  HoInventoryItem *item = taken;
  if (!item) return;
  // The hand is emptied before the flight starts, so the item is not held while it flies.
  taken = nullptr;
  startFlight(kFlightBack, nullptr, item, nullptr, x, y);
}

void HoInventory::deliver(HoPickAnimation *flight) {
  // The delivered flag makes delivery happen once, whether it is reached by landing or by
  // finishFlight.
  if (flight->delivered) return;
  flight->delivered = 1;
  HoInventoryItem *item = flight->item;
  // The part comes from the element's name: "crank_02" picks part 2.
  if (item && flight->kind != kFlightBack && !flight->alreadyUsed) pickItem(item, partOf(flight->element));
  // pendingBooked pairs this countdown with the count startFlight made, so a flight counts down at
  // most once.
  if (item && !flight->pendingBooked && !flight->alreadyUsed) {
    flight->pendingBooked = 1;
    if (item->pendingPicks > 0) item->pendingPicks--;
  }
  flight->effectMode = kEffectFade;
  if (item && flight->kind != kFlightBack) {
    // The "item_in_inventory" burst fires at the slot's centre; a flight back fires none.
    world.fireEffect("item_in_inventory", world.hud, item->slotX + item->slotWidth / 2.0f,
                     item->slotY + item->slotHeight / 2.0f);
  }
  signal(flight->event);
}

void HoInventory::finishFlight(HoPickAnimation *flight) {
  // Every finished flight has been delivered, so its event is signalled and its pick booked.
  if (flight->phase != 0 || !flight->delivered) deliver(flight);
  flight->phase = 0;
  // A finished record stays running until its effects die out, then updateFlights recycles it.
  flight->kind = kFlightFinished;
  if (flight->item) showTimer = kShowAfterFlight;
  HoCommandHost *host = hostOf(world);
  // The arrival flash may still be showing when a flight ends early, so both elements are hidden.
  for (HoElement *flash : {elements.pickupBack, elements.pickupFront}) {
    if (flash) host->hideElement(flash);
  }
}

void HoInventory::updateFlights() {
  HoCommandHost *host = hostOf(world);
  for (int32_t i = 0; i < flights.running.count(); i++) {
    HoPickAnimation *flight = flights.running[i];
    if (flight->phase == 1) {
      // The flight is re-aimed every step, so it follows a slot that moves while the bar slides or
      // scrolls.
      aimAtSlot(flight);
      flight->step++;
      if (flight->step < flight->duration) {
        // Effects fade over the last five steps: with 75 steps, from step 70.
        if (flight->step >= flight->duration - kFadeOutSteps) flight->effectMode = kEffectFade;
        world.blockInput();
      } else if (flight->kind == kFlightToItem) {
        deliver(flight);
        flight->phase = 2;
        flight->step = 0;
        flight->duration = kArrivalSteps;
        HoInventoryItem *item = flight->item;
        float cx = item ? item->slotX + item->slotWidth / 2.0f : 0.0f;
        float cy = item ? item->slotY + item->slotHeight / 2.0f : 0.0f;
        if (HoElement *back = elements.pickupBack) {
          host->moveElement(back, cx, cy);
          // The back element starts at clock -25 and is shown only once its clock reaches 0 (see
          // phase 2). The front one is shown at once.
          back->clock = -25.0f;
          back->animating = 1;
        }
        if (HoElement *front = elements.pickupFront) {
          host->moveElement(front, cx, cy);
          host->showElement(front);
          front->clock = 0.0f;
          front->animating = 1;
        }
        world.blockInput();
      } else {
        finishFlight(flight);
      }
    } else if (flight->phase == 2) {
      // The step stops at kArrivalSteps.
      if (flight->step < kArrivalSteps) flight->step++;
      if (elements.pickupBack && elements.pickupBack->clock >= 0.0f) host->showElement(elements.pickupBack);
      world.blockInput();
      if (flight->step >= kArrivalSteps) finishFlight(flight);
    }
    bool effectsLeft = false;
    // Effects run in every phase, even after the flight has finished. runEffect gets the pointer
    // by reference, and an effect counts as left while its pointer is non-null.
    for (HoEmitter *&effect : flight->effects) {
      if (world.particles) runEffect(*world.particles, effect, flight->effectMode);
      effectsLeft = effectsLeft || effect;
    }
    if (flight->kind == kFlightFinished && !effectsLeft) {
      flights.recycle(flight);
      // recycle shifts the later flights down one place, so index i must be visited again.
      i--;
    }
  }
}

void HoInventory::finishAllFlights() {
  // recycle removes the record at index 0 each time, so the loop ends once all are gone.
  while (flights.running.count() > 0) {
    HoPickAnimation *flight = flights.running[0];
    // Finishing delivers any flight still under way, so its event is signalled.
    if (flight->kind != kFlightFinished) finishFlight(flight);
    if (world.particles) {
      // Effects are stopped outright rather than left to fade.
      for (HoEmitter *&effect : flight->effects) stopEffect(*world.particles, effect);
    }
    flights.recycle(flight);
  }
}
