// showImageOf.
#include "scene/element_image.h"

#include "scene/element.h"

void showImageOf(HoElement *element, HoElement *source) {
  if (!source) {
    if (element->imageSource) element->image = element->ownImage;
    element->imageSource = nullptr;
    return;
  }
  // The own image is kept only at the first borrow, so a second borrow still restores the
  // element's own picture.
  if (!element->imageSource && !element->ownImage) element->ownImage = element->image;
  element->imageSource = source;
  element->image = source->image;
}
