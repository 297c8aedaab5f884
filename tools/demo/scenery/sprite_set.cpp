// SpriteSet output and previews; cutouts of backgrounds; props made into shadowed sprites.
#include "scenery/sprite_set.h"

#include <algorithm>
#include <cmath>

#include "asset_writer.h"
#include "paint/colour.h"
#include "paint/filters.h"
#include "props/place.h"

void SpriteSet::write(AssetWriter &out, const Canvas &background, const std::string &previewName) const {
  Canvas preview = background;
  for (const Sprite &sprite : sprites_) {
    if (sprite.hover) {
      out.pngWithHover(sprite.path, sprite.picture, hoverVersion(sprite.picture, hex(0xffe7a0), 3));
    } else {
      out.png(sprite.path, sprite.picture);
    }
    if (!sprite.inPreview) continue;
    preview.draw(sprite.picture, static_cast<int>(std::lround(sprite.centre.x - sprite.picture.width() / 2.0f)),
                 static_cast<int>(std::lround(sprite.centre.y - sprite.picture.height() / 2.0f)));
  }
  out.preview(previewName, preview);
}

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
  centre = {left + width / 2.0f, top + height / 2.0f};
  return sprite;
}

Canvas propSprite(int side, float scale, void (*draw)(Canvas &, const Place &), float shadow) {
  Canvas picture(side, side);
  float size = 72 * scale;
  draw(picture, Place{(side - size) / 2, (side - size) / 2, scale});
  if (shadow <= 0) return picture;
  Canvas shaded = withShadow(picture, 0, 2, 3, 2, shadow);
  return shaded;
}
