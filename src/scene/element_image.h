// Borrowed images: an element that shows another element's image (set_image, saved games).
#pragma once

struct HoElement;

// The element shows source's image; its own image is put aside the first time it borrows
// one. A null source gives it its own image back.
void showImageOf(HoElement *element, HoElement *source);
