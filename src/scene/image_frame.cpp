// Frame selection of sprite sheets.
#include "scene/image_frame.h"

#include "core/numbers.h"
#include "media/texture.h"
#include "scene/scene_records.h"

int32_t frameIndexAt(const HoImage &image, int32_t t) {
  int32_t frames = image.columns * image.rows;
  // Sheets of one cell, or with columns × rows of 0 or less, always show frame 0.
  if (frames <= 1) return 0;
  int32_t index = 0;
  // A negative delay turns off animation over time, so only the start frame and the sequence
  // apply.
  if (image.delay >= 0) {
    int32_t n = image.sequenceLength > 0 ? image.sequenceLength : frames;
    int32_t delay = image.delay;
    int64_t length = delay;
    // The loop length is the delay plus n frames at their rate, in hundredths of a second. For
    // example, delay 50, n 10 and fps 20 give 50 + 50 = 100. Then t = 175 gives time 75, minus the
    // delay 25, and index 25 × 10 / 50 = 5.
    if (image.framesPerSecond > 0) length += roundToInteger(n / image.framesPerSecond * 100.0f);
    if (length > 0) {
      int64_t time = t % length;
      // Negative times wrap into the loop as well.
      if (time < 0) time += length;
      time -= delay;
      if (time > 0 && length > delay) index = static_cast<int32_t>(time * n / (length - delay));
    }
  }
  index += image.startFrame;
  int32_t sequenceLength = image.sequenceLength;
  // The sequence length is capped at the number of stored entries, so indexing the sequence stays
  // within it.
  if (sequenceLength > static_cast<int32_t>(image.sequence.size())) sequenceLength = static_cast<int32_t>(image.sequence.size());
  if (sequenceLength > 0) index = image.sequence[index % sequenceLength];
  // The final modulo, with its fix for negatives, keeps results from the start frame or the
  // sequence within 0 to frames − 1.
  index %= frames;
  return index < 0 ? index + frames : index;
}

bool imageFrameAt(const HoImage *image, int32_t t, HoImageFrame *frame) {
  const HoTexture *texture = image ? image->texture : nullptr;
  if (!texture || !texture->graphic) return false;
  // Columns and rows are raised to at least 1 for the division and modulo below.
  int32_t columns = image->columns > 0 ? image->columns : 1;
  int32_t rows = image->rows > 0 ? image->rows : 1;
  int32_t index = frameIndexAt(*image, t);
  float width = texture->atlasWidth / columns;
  float height = texture->atlasHeight / rows;
  frame->picture = texture->graphic;
  // Cells are laid out row by row. For example, with 4 columns, index 5 is column 1, row 1, offset
  // from the texture's atlas origin.
  frame->x1 = texture->atlasX + static_cast<float>(index % columns) * width;
  frame->y1 = texture->atlasY + static_cast<float>(index / columns) * height;
  frame->x2 = frame->x1 + width;
  frame->y2 = frame->y1 + height;
  frame->width = width;
  frame->height = height;
  return true;
}
