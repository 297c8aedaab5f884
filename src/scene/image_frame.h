// Frame selection: which cell of an element's sprite sheet shows at a time, and where that
// cell lies in the picture the texture is drawn from (its own, or its atlas page).
#pragma once

#include <cstdint>

class KGraphic;
struct HoImage;

struct HoImageFrame {
  KGraphic *picture = nullptr;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // source rectangle in picture pixels
  float width = 0, height = 0;           // the cell's size
};

// The sheet frame shown at time t (hundredths of a second): the frame delay, the loop of
// the frames at their rate, the start frame and the animation file's sequence.
int32_t frameIndexAt(const HoImage &image, int32_t t);
// The source rectangle of that frame; false when the image's texture is not loaded.
bool imageFrameAt(const HoImage *image, int32_t t, HoImageFrame *frame);
