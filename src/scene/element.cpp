// HoElement defaults.
#include "scene/element.h"

// Gives every number slot its starting value; selfValue is set to kind kValueElement with the
// element itself, so scripts can hold the element as a value.
void setElementDefaults(HoElement *element) {
  element->selfValue.set(kValueElement, element);
  // 512, 384 is the centre of the 1024 by 768 screen that the draw code's on-screen test uses.
  element->x.setNumber(512.0f);
  element->y.setNumber(384.0f);
  // Twenty-six slots start at 0, text.text among them, so an element's text starts as the number
  // 0.
  for (HoValue *zero : {&element->z,
                        &element->offsetZ,
                        &element->sx,
                        &element->sy,
                        &element->angle,
                        &element->emission,
                        &element->absX,
                        &element->absY,
                        &element->w,
                        &element->h,
                        &element->absoluteSx,
                        &element->absoluteSy,
                        &element->anchorX,
                        &element->anchorY,
                        &element->absoluteAngle,
                        &element->cx,
                        &element->cy,
                        &element->noSerialize,
                        &element->proActive,
                        &element->noHint,
                        &element->index,
                        &element->text.hoverForce,
                        &element->text.text,
                        &element->text.charsSpeed,
                        &element->text.offsetX,
                        &element->text.offsetY}) {
    zero->setNumber(0.0f);
  }
  for (HoValue *one : {&element->baseAlpha, &element->alpha, &element->red, &element->green,
                       &element->blue, &element->tooltipActive, &element->active}) {
    one->setNumber(1.0f);
  }
  // -1 rather than 0, so a new text element shows all its characters.
  element->text.charsCount.setNumber(-1.0f);
  element->frameTriggers.setGrowStep(10);
}
