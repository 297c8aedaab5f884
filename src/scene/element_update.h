// The per-step update of one element: busy counting, fades, the hover picture, typewriter
// text, forced values, the transform relative to the parent, the computed alpha, and the
// element's particles, video and text input.
#pragma once

struct HoElement;
struct HoScene;
class HoParticlePool;
class HoRuntime;

// What the element update reads of the world.
struct HoElementStep {
  HoRuntime *runtime = nullptr;         // busy counter and pending actions; may be null
  HoParticlePool *particles = nullptr;  // the world's emitters; null runs no effects
  const HoElement *hovered = nullptr;   // the element under the pointer
  bool pointerBlocked = false;          // hover pictures stand still
  // The hidden-object update of a hidden-object scene (the gameplay layer's); null runs none.
  void (*hiddenObjectUpdate)(HoScene *scene, void *argument) = nullptr;
  void *hiddenObjectArgument = nullptr;
};

// Updates one element; its parent must have been updated in this step already.
void updateElement(HoElement *element, const HoElementStep &step);

// The transform alone (step 6 of the update): abs position, absolute scale and angle and the
// sort depth from x, y, sx, sy, angle, z and the parent's transform.
void transformElement(HoElement *element);
