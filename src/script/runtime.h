// HoRuntime: the run-time state of the scripts kept with the world: the busy counter and
// flag, the scan mode, what pointer input reported for this step, the storage of "#@" and
// "#$", the deferred-block pool and the host that carries out the commands' effects.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "script/command_host.h"
#include "script/deferred.h"
#include "script/value.h"

struct HoTask;
struct HoEvent;

enum class HoScanMode : uint8_t { kNone, kInteraction, kHint };

// The elements pointer input reports for the current step (all null until it reports).
struct HoPointerReport {
  HoElement *looked = nullptr;
  HoElement *picked = nullptr;
  HoElement *usedOn = nullptr;        // an item was used on it
  HoInventoryItem *usedItem = nullptr;
  HoElement *underItem = nullptr;     // under the pointer while an item is held
  HoElement *dummyUseTarget = nullptr;
  HoInventoryItem *itemInHand = nullptr;
  HoElement *clicked = nullptr;
  HoElement *rotated = nullptr;
  HoElement *dragStarted = nullptr;
  HoElement *dragged = nullptr;
  HoElement *dragEnded = nullptr;
  HoElement *hoverEntered = nullptr;
  HoElement *hovering = nullptr;
  HoElement *hoverLeft = nullptr;
  HoElement *gotoTarget = nullptr;    // the element of a scene change request
  bool useHandled = false;            // an on_use handled this step's use
  bool itemUsable = false;            // the held item has a use on underItem
};

// Nesting of running lists (blocks and calls) beyond which a list is refused, so that
// runaway recursion reports an error instead of exhausting the stack.
constexpr int32_t kMaxRunDepth = 400;

class HoRuntime {
 public:
  HoRuntime();
  ~HoRuntime();
  HoRuntime(const HoRuntime &) = delete;
  HoRuntime &operator=(const HoRuntime &) = delete;

  HoCommandHost *host() const { return host_; }
  void setHost(HoCommandHost *host) { host_ = host ? host : &nullHost_; }

  // Counters of the step; busy is derived from the previous step's counter.
  int32_t busyCounter = 0;
  bool busy = false;
  int32_t completingTasks = 0;
  int32_t otherBusy = 0;
  HoScanMode scan = HoScanMode::kNone;
  HoPointerReport pointer;

  // The current task's element, and the storage of "#@" and "#$".
  HoElement *currentElement = nullptr;
  HoValue taskValue;
  HoValue elementValue;
  HoValue *showHint = nullptr;  // "##show_hint", bound with the global script
  HoEvent *waiting = nullptr;   // the global events the world fires every step
  HoEvent *idle = nullptr;
  HoEvent *always = nullptr;

  int32_t runDepth = 0;
  // Deferred blocks collected by a phase, as a stack so that phases may nest.
  std::vector<HoDeferred *> collected;

  HoDeferred *takeDeferred();
  void freeDeferred(HoDeferred *deferred);
  // Records the pool has made: the most deferred blocks that were alive at once.
  size_t deferredRecords() const { return deferredPool_.size(); }

 private:
  HoCommandHost nullHost_;
  HoCommandHost *host_ = &nullHost_;
  std::deque<HoDeferred> deferredPool_;
  std::vector<HoDeferred *> freeDeferred_;
};
