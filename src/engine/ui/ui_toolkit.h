// The toolkit's process-wide state (internal to the interface elements).
#pragma once

#include <cstdint>

class KWindow;
class KGraphic;
class KUIElement;

struct KUIToolkit {
  KWindow *window = nullptr;
  KUIElement *root = nullptr;
  KUIElement *hover = nullptr;    // under the pointer
  KUIElement *capture = nullptr;  // holding the pointer after a press
  KUIElement *focus = nullptr;    // receiving keys and characters
  bool anyCallback = false;
  bool animationEnded = false;
  int32_t count = 0;              // live elements
  KGraphic *sharedPicture = nullptr;
  bool buttonDown = false;        // the primary button, as the dispatched events tell it

  static KUIToolkit &get();
  // A synthetic pointer move at the pointer's position (hover follows moved elements).
  static void refreshHover();
};
