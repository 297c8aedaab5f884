// Drawing the bar: the hover effects, every item's picture (and its collected parts) in its
// slot, the stack counts in outlined text, the flights along their arcs, and the item in hand
// at the pointer.
#include <cstdio>

#include "core/numbers.h"
#include "engine/render/blend.h"
#include "engine/render/graphic.h"
#include "gameplay/inventory.h"
#include "media/emitter.h"
#include "media/particle_pool.h"
#include "media/sprite_batch.h"
#include "media/texture.h"
#include "scene/image_frame.h"
#include "text/text.h"

namespace {

// A picture's region drawn to the rectangle (x, y, w, h) turned by angle degrees about the
// anchor point (x + ax × w, y + ay × h) placed at (x, y).
void drawQuad(KGraphic *graphic, float sx1, float sy1, float sx2, float sy2, float x, float y, float w, float h,
              float anchorX, float anchorY, float angle, float alpha) {
  // Nothing is drawn at zero or negative alpha. For a 60 by 40 region, anchor 0.5 and angle 0, the
  // corners span (x-30, y-20) to (x+30, y+20).
  if (!graphic || alpha <= 0.0f) return;
  float s = trig::sinDegrees(angle), c = trig::cosDegrees(angle);
  float left = -anchorX * w, top = -anchorY * h;
  const float local[4][2] = {{left, top}, {left + w, top}, {left + w, top + h}, {left, top + h}};
  float p[4][2];
  for (int i = 0; i < 4; i++) {
    p[i][0] = x + local[i][0] * c - local[i][1] * s;
    p[i][1] = y + local[i][0] * s + local[i][1] * c;
  }
  graphic->setBlendFactors(K_BLEND_SRC_ALPHA, K_BLEND_INV_SRC_ALPHA);
  graphic->setColor(1.0f, 1.0f, 1.0f, alpha);
  graphic->drawRegionToQuad(sx1, sy1, sx2, sy1, sx2, sy2, sx1, sy2, p[0][0], p[0][1], p[1][0], p[1][1], p[2][0],
                            p[2][1], p[3][0], p[3][1]);
  // The colour goes back to opaque white so later draws are not tinted.
  graphic->setColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void drawTexture(const HoTexture *texture, float x, float y, float w, float h, float anchorX, float anchorY,
                 float angle, float alpha) {
  // The texture's atlas rectangle is the source region; a null texture or graphic draws nothing.
  if (!texture || !texture->graphic) return;
  drawQuad(texture->graphic, texture->atlasX, texture->atlasY, texture->atlasX + texture->atlasWidth,
           texture->atlasY + texture->atlasHeight, x, y, w, h, anchorX, anchorY, angle, alpha);
}

}  // namespace

void HoInventory::drawBar() {
  if (world.particles && world.batch) {
    for (HoInventoryItem *item : bar_) {
      if (item->hoverEffect) drawEmitter(*world.particles, item->hoverEffect, 1.0f, *world.batch);
    }
    // The hover effects are drawn and flushed first, so the items appear over their particles.
    world.batch->flush();
  }
  KText *font = countFont;
  for (HoInventoryItem *item : bar_) {
    // The item in hand is drawn by drawInHand instead.
    if (item == taken) continue;
    bool flyingBack = false;
    for (HoPickAnimation *flight : flights.running) flyingBack = flyingBack || (flight->item == item && flight->kind == kFlightBack);
    // An item with pending picks stays out of its slot while its count is 0 or a flight back of it
    // is running.
    if (item->pendingPicks > 0 && (itemNumber(item->count) <= 0 || flyingBack)) continue;
    // The absolute upscale is used, so the in-hand pulse also enlarges: upscale 0.5 with size 0.3
    // gives 1.15 times.
    float grow = 1.0f + (item->upscale > 0.0f ? item->upscale : -item->upscale) * settings.upscaleSize;
    float w = item->slotWidth * grow, h = item->slotHeight * grow;
    float cx = item->slotX + item->slotWidth / 2.0f, cy = item->slotY + item->slotHeight / 2.0f;
    float alpha = item->visibility * item->alpha;
    drawTexture(item->image, cx, cy, w, h, 0.5f, 0.5f, 0.0f, alpha);
    for (int32_t p = 0; item->multiPart && p < kItemParts; p++) {
      if (item->parts[p]) drawTexture(item->partImages[p], cx, cy, w, h, 0.5f, 0.5f, 0.0f, alpha);
    }
    // Counts are shown only for stacks of more than one element, as "count/max", for example
    // "2/3".
    if (!font || itemNumber(item->totalCount) <= 1) continue;
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", itemNumber(item->count), itemNumber(item->maxCount));
    float tx = item->slotX + item->slotWidth - 3.0f, ty = item->slotY + item->slotHeight - 23.0f;
    // Four black copies offset one pixel diagonally, then a white copy on top, give the outline.
    const float offsets[5][3] = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {0, 0, 1}};
    for (const auto &o : offsets) {
      font->setColour(o[2], o[2], o[2], alpha);
      font->drawLineScaledCentred(text, tx + o[0], tx + o[0], ty + o[1]);
    }
  }
  for (HoPickAnimation *flight : flights.running) {
    if (flight->phase != 1) continue;
    // Only flights in phase 1 are drawn; progress is step/duration, or 1 when the duration is 0.
    float f = flight->duration > 0 ? static_cast<float>(flight->step) / static_cast<float>(flight->duration) : 1.0f;
    HoFlightPose pose = flightPose(*flight, f);
    float alpha = flightAlpha(*flight, f);
    HoImageFrame frame;
    // Frame 0 of the flight's image is preferred; the texture is used when there is no image or no
    // frame.
    if (flight->image && imageFrameAt(flight->image, 0, &frame)) {
      drawQuad(frame.picture, frame.x1, frame.y1, frame.x2, frame.y2, pose.x, pose.y, pose.width, pose.height,
               pose.anchorX, pose.anchorY, pose.angle, alpha);
    } else {
      drawTexture(flight->texture, pose.x, pose.y, pose.width, pose.height, pose.anchorX, pose.anchorY, pose.angle,
                  alpha);
    }
    HoInventoryItem *item = flight->item;
    for (int32_t p = 0; item && flight->kind == kFlightBack && item->multiPart && p < kItemParts; p++) {
      if (item->parts[p]) {
        drawTexture(item->partImages[p], pose.x, pose.y, pose.width, pose.height, pose.anchorX, pose.anchorY,
                    pose.angle, alpha);
      }
    }
    // The flight's effects are moved to its pose on every draw.
    for (HoEmitter *effect : flight->effects) moveEffect(effect, pose.x, pose.y);
  }
}

void HoInventory::drawInHand(float x, float y, float alpha) {
  HoInventoryItem *item = taken;
  if (!item) return;
  float grow = 1.0f + (item->upscale > 0.0f ? item->upscale : -item->upscale) * settings.upscaleSize;
  float w = item->slotWidth * grow, h = item->slotHeight * grow;
  // The in-hand picture grows the same way as in the bar, and its parts are limited by totalCount
  // as in prepare.
  drawTexture(item->image, x + 5.0f, y + 5.0f, w, h, 0.5f, 0.5f, 0.0f, alpha);
  int32_t parts = itemNumber(item->totalCount);
  for (int32_t p = 0; item->multiPart && p < parts && p < kItemParts; p++) {
    if (item->parts[p]) drawTexture(item->partImages[p], x + 5.0f, y + 5.0f, w, h, 0.5f, 0.5f, 0.0f, alpha);
  }
}
