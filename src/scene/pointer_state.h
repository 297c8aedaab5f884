// HoPointerState: the world's pointer state — where the pointer is, what lies under it and
// what a click meant in this step, the element being pressed and dragged, over-click
// counting, and the cursor chosen for drawing.
#pragma once

#include <cstdint>

struct HoElement;
struct HoInventoryItem;
class KCursor;

// An element under the pointer for one kind of interaction, and the same element again when
// the step's click landed on it.
struct HoPointerTarget {
  HoElement *hover = nullptr;
  HoElement *click = nullptr;
};

struct HoPointerState {
  static constexpr int32_t kCursors = 16;

  // Position in logical screen pixels, as read at the start of the input pass.
  int16_t mouseX = 0, mouseY = 0;
  float x = 0.0f, y = 0.0f;
  // Requests from the window, kept until the pass consumes them: a left press since the
  // last step, and the escape key (which waits while the world is busy).
  uint8_t clickRequested = 0;
  uint8_t escapeRequested = 0;
  // The click of this step (the request, unless the over-click step consumed it).
  uint8_t clicked = 0;
  // Pointer input was blocked in this step (a busy world or the over-click penalty): hover
  // pictures stand still.
  uint8_t blocked = 0;

  // The targets of this step.
  HoPointerTarget look, pick, use, goTo;
  HoElement *itemTarget = nullptr;          // accepts the held inventory item
  HoElement *hiddenObjectTarget = nullptr;  // a findable hidden object under the pointer
  HoElement *dragHover = nullptr;           // draggable element under the pointer
  HoElement *clickTarget = nullptr;         // clicked element with an on_click handler
  HoElement *rotateTarget = nullptr;        // pressed element that offers rotation, no drag
  HoElement *hovered = nullptr, *previousHovered = nullptr;
  HoElement *hoverEnterTarget = nullptr, *mouseOutTarget = nullptr;

  // Pressing and dragging: the press lasts until the button comes up.
  HoElement *pressed = nullptr;
  float pressX = 0.0f, pressY = 0.0f;
  float dragOffsetX = 0.0f, dragOffsetY = 0.0f;  // abs position minus pointer at the press
  uint8_t moved = 0;                             // left the 10-pixel square of the press
  int32_t pressSteps = 0;
  uint8_t dragging = 0;
  HoElement *dragStartTarget = nullptr, *endMoveTarget = nullptr, *dragged = nullptr;

  // Clicking too fast in a hidden-object scene: the window in steps in which the next click
  // counts, the clicks counted, and the steps of penalty left.
  int32_t overClickWindow = 0, overClickCount = 0, overClickPenalty = 0;
  // The miss check runs after the scripts of this step.
  uint8_t missArmed = 0;
  // A complex hidden object taken by a click, held until dropped on its target or let go;
  // placed is set in the step it was dropped on its target.
  HoElement *heldObject = nullptr;
  uint8_t placed = 0;
  // The item in hand in this step, and the element it was used on with a click.
  HoInventoryItem *itemInHand = nullptr;
  HoElement *usedOn = nullptr;
  // An element the item in hand was used on with a click though it has no use for that item
  // (it offers only the use of others): the item went back and its scripts answer the try.
  HoElement *dummyUseTarget = nullptr;
  HoElement *underPointer = nullptr;  // the first considered element of the scan

  // The pointer picture of this frame, and its flash.
  int32_t cursorIndex = 0;
  float cursorAlpha = 1.0f;
  int32_t lightIndex = -1;  // the cursor whose light plays, or -1
  float lightCounter = 0.0f;
  KCursor *systemCursor = nullptr;  // the system cursor set last (hardware cursor option)
};
