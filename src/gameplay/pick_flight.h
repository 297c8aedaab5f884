// HoPickAnimation: one flight of a picked element into its item's slot (or into the journal,
// or of the item in hand back to its slot) along an arc, with the flash at the slot when it
// arrives; the records are recycled through a free list.
#pragma once

#include <cstdint>
#include <deque>

#include "core/ho_array.h"

class HoTexture;
struct HoElement;
struct HoImage;
struct HoEmitter;
struct HoEvent;
struct HoInventoryItem;

enum HoFlightKind : int32_t {
  kFlightFinished = 0,
  kFlightToItem = 1,     // an element flies into its item's slot
  kFlightToJournal = 3,  // an element flies into the journal
  kFlightBack = 4,       // the item in hand flies back to its slot
};

// Steps of the arrival flash after an item flight.
constexpr int32_t kArrivalSteps = 79;

struct HoFlightPose {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  float anchorX = 0.0f, anchorY = 0.0f, angle = 0.0f;
};

struct HoPickAnimation {
  int32_t kind = kFlightFinished;
  HoInventoryItem *item = nullptr;
  uint8_t alreadyUsed = 0;
  uint8_t pendingBooked = 0;  // the item's pending picks were counted down
  HoEvent *event = nullptr;   // signalled when the flight ends
  HoTexture *texture = nullptr;  // a flight back draws the item's picture
  HoImage *image = nullptr;      // an element's flight draws the element's image
  HoElement *element = nullptr;
  HoFlightPose start, target;
  int32_t phase = 0;  // 1 flying, 2 arrival flash, 0 done
  int32_t step = 0;
  int32_t duration = 0;
  HoEmitter *effects[2] = {};  // "object_found" and "object_found2" following the flight
  int32_t effectMode = 2;
  uint8_t delivered = 0;
};

// Where a flight is at fraction f of its way: on an arc 100 pixels above the straight line at
// mid-flight, its size interpolated (the longer side leads, the other keeps the proportion)
// and, except for a flight back, swollen up to twice at mid-flight; angle and anchors eased.
HoFlightPose flightPose(const HoPickAnimation &flight, float fraction);
// The alpha of a flight at fraction f: 1 for an item flight, else fading out from 85 %.
float flightAlpha(const HoPickAnimation &flight, float fraction);

// The running flights in start order and the recycled records.
class HoPickFlights {
 public:
  HoPickAnimation *take();
  // The record goes back to the free list and leaves the running ones.
  void recycle(HoPickAnimation *flight);
  // Records made so far (the world pre-fills some).
  void reserve(int32_t count);
  HoArray<HoPickAnimation> running;
  int32_t made() const { return static_cast<int32_t>(records_.size()); }

 private:
  std::deque<HoPickAnimation> records_;
  HoArray<HoPickAnimation> free_;
};
