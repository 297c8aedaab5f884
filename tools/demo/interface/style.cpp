// The interface style: wooden boards with brass rims, parchment, brass discs.
#include "interface/style.h"

#include <cmath>

#include "paint/colour.h"
#include "paint/noise.h"
#include "paint/shapes.h"

void paintBoard(Canvas &canvas, float x0, float y0, float x1, float y1, float radius, bool lit) {
  // k brightens every colour through shade for the hover version.
  float k = lit ? 1.3f : 1.0f;
  // The whole rect is filled with the brass gradient first. The wood is laid inside it, so only an
  // inset band stays visible as the rim.
  fillRoundRect(canvas, x0, y0, x1, y1, radius, linear({0, y0}, shade(hex(0xe8c066), k), {0, y1}, shade(hex(0x6a4410), k)));
  // The rim is 8% of the height, never under 3. Example: a board from y 3 to 55 gets 4.16.
  float inset = std::max(3.0f, (y1 - y0) * 0.08f);
  Shader grain = wood(shade(hex(0x6a4228), k), shade(hex(0x2e1c10), k), 0, 3, 901);
  // The inner radius is shrunk by the inset so the rim keeps its width around the corners, with a
  // floor of 1.
  fillRoundRect(canvas, x0 + inset, y0 + inset, x1 - inset, y1 - inset, std::max(radius - inset, 1.0f), [&](Point p) {
    Colour c = grain(p);
    // top runs from 0 at the inner top to 1 at the inner bottom, so the shade factor falls from
    // 1.25 to 0.80.
    float top = clamp01((p.y - y0 - inset) / (y1 - y0 - 2 * inset));
    return shade(c, 1.25f - top * 0.45f);
  });
  // A bright line under the rim where the light catches the board's top.
  strokeLine(canvas, {x0 + radius, y0 + inset + 1.5f}, {x1 - radius, y0 + inset + 1.5f}, 1.2f, solid(hex(0xffe0a0, lit ? 0.6f : 0.35f)));
}

void paintParchment(Canvas &canvas, float x0, float y0, float x1, float y1, float radius, uint32_t seed) {
  fillRoundRect(canvas, x0, y0, x1, y1, radius, [&](Point p) {
    // Distance to the nearest side of the rectangle.
    float edge = std::min({p.x - x0, x1 - p.x, p.y - y0, y1 - p.y});
    float stain = fbm(p.x / 60, p.y / 60, 4, seed);
    Colour c = mix(hex(0xf2e4c2), hex(0xc9a878), stain * 0.6f);
    c = shade(c, 0.94f + fbm(p.x / 4, p.y / 4, 2, seed + 1) * 0.1f);
    // The burn is 1 at the edge and fades to 0 between 26 and 46 pixels inwards, depending on the
    // stain. It darkens by at most 0.7.
    float burn = 1 - smoothstep(0, 26 + stain * 20, edge);
    return mix(c, hex(0x6a4424), burn * 0.7f);
  });
}

void paintBrassDisc(Canvas &canvas, Point c, float r, bool lit) {
  float k = lit ? 1.25f : 1.0f;
  // A shadow disc offset by (2, 3) is drawn before the face.
  fillEllipse(canvas, {c.x + 2, c.y + 3}, r, r, solid(hex(0x000000, 0.45f)));
  fillEllipse(canvas, c, r, r, linear({c.x - r, c.y - r}, shade(hex(0xfff0b0), k), {c.x + r, c.y + r}, shade(hex(0x6a4410), k)));
  // The inner face at 84% of the radius leaves the outer 16% as a brass ring.
  fillEllipse(canvas, c, r * 0.84f, r * 0.84f, radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.4f, shade(hex(0x7a4e30), k), shade(hex(0x24140a), k)));
}

Canvas lighter(const Canvas &picture, float amount) {
  Canvas out(picture.width(), picture.height());
  for (int y = 0; y < picture.height(); y++) {
    for (int x = 0; x < picture.width(); x++) {
      // Works on straight colour and keeps alpha. Each channel is pushed towards 1, red most and
      // blue least, for a warm cast. Example: black at amount 0.5 becomes r 0.30, g 0.23, b 0.10.
      Colour c = picture.straight(x, y);
      out.set(x, y, {clamp01(c.r + (1 - c.r) * amount * 0.5f + amount * 0.1f), clamp01(c.g + (1 - c.g) * amount * 0.4f + amount * 0.06f),
                     clamp01(c.b + (1 - c.b) * amount * 0.2f), c.a});
    }
  }
  return out;
}
