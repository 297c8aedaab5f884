// SpriteSet output and previews; cutouts of backgrounds; props made into shadowed sprites.
#include "scenery/sprite_set.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "asset_writer.h"
#include "paint/colour.h"
#include "paint/filters.h"
#include "props/place.h"

// Every sprite is written, with a hover picture when hover is set, and only those with inPreview
// are laid over a copy of the background. The text list then covers every sprite, including those
// left out of the preview.
void SpriteSet::write(AssetWriter &out, const Canvas &background, const std::string &previewName) const {
  Canvas preview = background;
  for (const Sprite &sprite : sprites_) {
    if (sprite.hover) {
      out.pngWithHover(sprite.path, sprite.picture, hoverVersion(sprite.picture, hex(0xffe7a0), 3));
    } else {
      out.png(sprite.path, sprite.picture);
    }
    if (!sprite.inPreview) continue;
    // Sprites from cutout, cutoutByMask and curioSprite have even sizes, so for those the half
    // size is whole and lround lands exactly.
    preview.draw(sprite.picture, static_cast<int>(std::lround(sprite.centre.x - sprite.picture.width() / 2.0f)),
                 static_cast<int>(std::lround(sprite.centre.y - sprite.picture.height() / 2.0f)));
  }
  out.preview(previewName, preview);
  // Beside the preview, where every picture sits: what the scene files are written from.
  std::string list;
  for (const Sprite &sprite : sprites_) {
    // snprintf cuts a line that exceeds 512 bytes.
    char line[512];
    snprintf(line, sizeof line, "%s %dx%d centre %.1f %.1f\n", sprite.path.c_str(), sprite.picture.width(), sprite.picture.height(),
             sprite.centre.x, sprite.centre.y);
    list += line;
  }
  out.previewText(previewName, list);
}

// The box runs from the floor of the outline's minimum to the ceil of its maximum; the +1 takes in
// that last column and row. Alpha falls linearly with d: with feather 4, d = -2 gives 1, d = 0
// gives 0.5 and d = 2 gives 0. feather is floored at 0.5 to keep the division finite.
Canvas cutout(const Canvas &background, const Polyline &outline, float feather, Point &centre) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Point &p : outline) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
  int width = static_cast<int>(std::ceil(x1)) - left + 1, height = static_cast<int>(std::ceil(y1)) - top + 1;
  // Even sizes keep the centre on a whole pixel.
  width += width % 2;
  height += height % 2;
  Canvas sprite(width, height);
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      Point p{left + x + 0.5f, top + y + 0.5f};
      float d = polygonDistance(p, outline);
      float alpha = clamp01(0.5f - d / std::max(feather, 0.5f));
      if (alpha <= 0) continue;
      Colour c = background.straight(left + x, top + y);
      sprite.set(x, y, withAlpha(c, c.a * alpha));
    }
  }
  // The centre is returned in background coordinates.
  centre = {left + width / 2.0f, top + height / 2.0f};
  return sprite;
}

// Pixels with mask alpha up to 0.004 are left out of the box. A mask with none above it yields an
// empty 2×2 canvas and centre (0, 0).
Canvas cutoutByMask(const Canvas &background, const Canvas &mask, Point &centre) {
  int x0 = mask.width(), y0 = mask.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < mask.height(); y++) {
    for (int x = 0; x < mask.width(); x++) {
      if (mask.premultiplied(x, y).a <= 0.004f) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) {
    centre = {0, 0};
    return Canvas(2, 2);
  }
  int width = x1 - x0 + 1, height = y1 - y0 + 1;
  width += width % 2;
  height += height % 2;
  Canvas sprite(width, height);
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      // The mask's alpha scales the background's own alpha.
      float a = mask.premultiplied(x0 + x, y0 + y).a;
      if (a <= 0) continue;
      Colour c = background.straight(x0 + x, y0 + y);
      sprite.set(x, y, withAlpha(c, c.a * a));
    }
  }
  centre = {x0 + width / 2.0f, y0 + height / 2.0f};
  return sprite;
}

// Centres the 72-px design scaled by scale in the square, as curioSprite does. A shadow of 0 or
// less returns the picture without a shadow.
Canvas propSprite(int side, float scale, void (*draw)(Canvas &, const Place &), float shadow) {
  Canvas picture(side, side);
  float size = 72 * scale;
  draw(picture, Place{(side - size) / 2, (side - size) / 2, scale});
  if (shadow <= 0) return picture;
  Canvas shaded = withShadow(picture, 0, 2, 3, 2, shadow);
  return shaded;
}
