// Indoor scenery: board walls with grain and seams, stone masonry, beams and lighting passes.
#include "scenery/indoor.h"

#include <cmath>

#include "paint/colour.h"
#include "paint/noise.h"

// Board index is floor(x / width), counted from canvas x = 0. in is the place across that board,
// from 0 to 1.
void paintBoards(Canvas &canvas, const Polyline &area, float width, Colour light, Colour dark, uint32_t seed) {
  fillPolygon(canvas, area, [&](Point p) {
    float f = p.x / width;
    int board = static_cast<int>(std::floor(f));
    float in = f - board;
    // One tone per board, from a hash of its index.
    float tone = hash01(board, 0, seed);
    // Grain is stretched along y (÷90) and offset per board by 3.7, so neighbouring boards don't
    // share a pattern.
    float grain = fbm(p.x / 5, p.y / 90 + board * 3.7f, 4, seed + 1);
    float streak = std::sin((p.x / 2.2f + grain * 10) * 1.1f) * 0.5f + 0.5f;
    Colour c = mix(light, dark, tone * 0.5f + grain * 0.35f + streak * 0.15f);
    // Distance in pixels to the nearer board edge. Within 1.5 pixels of it, the colour is pulled
    // toward the darkened seam colour.
    float seam = std::min(in, 1 - in) * width;
    c = mix(c, shade(dark, 0.35f), clamp01(1.5f - seam) * 0.9f);
    // The left edge of each board catches light, the right edge is in shade.
    c = shade(c, 1 + 0.12f * clamp01(1 - in * 6) - 0.1f * clamp01((in - 0.8f) * 5));
    return c;
  });
}

void paintStones(Canvas &canvas, const Polyline &area, float size, Colour light, Colour dark, uint32_t seed) {
  fillPolygon(canvas, area, [&](Point p) {
    // Cells of a jittered grid, each cell a stone; rows are offset by half a stone.
    float row = std::floor(p.y / (size * 0.7f));
    float x = p.x / size + (static_cast<int>(row) % 2) * 0.5f;
    float column = std::floor(x);
    // A per-cell jitter of ±0.15 stone moves each stone's side boundaries.
    float jitter = (hash01(static_cast<int>(column), static_cast<int>(row), seed) - 0.5f) * 0.3f;
    float inX = x - column + jitter, inY = p.y / (size * 0.7f) - row;
    // Distance to the nearest cell side, in cell units. Below 0.03 (plus the fbm warp) the pixel
    // is mortar; above 0.08 it is fully stone.
    float edge = std::min({inX, 1 - inX, inY, 1 - inY});
    float warp = fbm(p.x / 9, p.y / 9, 3, seed + 4) * 0.12f;
    float tone = hash01(static_cast<int>(column), static_cast<int>(row), seed + 2);
    Colour stone = mix(light, dark, tone * 0.6f + fbm(p.x / 7, p.y / 7, 3, seed + 5) * 0.4f);
    stone = mix(stone, hex(0x8a6a50), hash01(static_cast<int>(column), static_cast<int>(row), seed + 3) * 0.35f);
    // Rounded stones: darker toward their edges.
    stone = shade(stone, 0.75f + smoothstep(0, 0.25f, edge + warp) * 0.35f);
    return mix(hex(0x2c2622), stone, smoothstep(0.03f, 0.08f, edge + warp));
  });
}

void paintBeam(Canvas &canvas, Point a, Point b, float width, uint32_t seed) {
  float dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
  float nx = -dy / length, ny = dx / length;
  strokeLine(canvas, a, b, width, [&](Point p) {
    // across runs from −1 to 1 between the beam's two edges; along is the distance in pixels from
    // a toward b.
    float across = ((p.x - a.x) * nx + (p.y - a.y) * ny) / (width / 2);
    float along = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length;
    float grain = fbm(along / 40, across * 2, 4, seed);
    Colour c = mix(hex(0x5a3826), hex(0x2a190f), grain * 0.7f + clamp01(across) * 0.4f);
    // One bevel strip (across < −0.6) is 25% brighter; the other side is darkened by the
    // clamp01(across) term above.
    return shade(c, across < -0.6f ? 1.25f : 1.0f);
  });
}

void lightPool(Canvas &canvas, Point centre, float radius, Colour colour, float strength) {
  forEachPixel(canvas, 0, 0, canvas.width(), canvas.height(), [&](int x, int y, Point p) {
    float r = std::hypot(p.x - centre.x, p.y - centre.y) / radius;
    // Gaussian falloff: at r = 1, k is about 0.135·strength. Pixels where k < 0.002 are left
    // alone.
    float k = strength * std::exp(-r * r * 2);
    if (k < 0.002f) return;
    Colour &px = canvas.premultiplied(x, y);
    // Each premultiplied channel is scaled up and nudged by the light's own channel, capped at 1.
    // Alpha is kept.
    px = {std::min(px.r * (1 + k * colour.r * 1.5f) + k * colour.r * 0.08f, 1.0f),
          std::min(px.g * (1 + k * colour.g * 1.5f) + k * colour.g * 0.08f, 1.0f),
          std::min(px.b * (1 + k * colour.b * 1.5f) + k * colour.b * 0.08f, 1.0f), px.a};
  });
}

void dim(Canvas &canvas, float ambient) {
  for (int y = 0; y < canvas.height(); y++) {
    for (int x = 0; x < canvas.width(); x++) {
      Colour &p = canvas.premultiplied(x, y);
      // Scales only the premultiplied colour channels; alpha is left as it is.
      p = {p.r * ambient, p.g * ambient, p.b * ambient, p.a};
    }
  }
}
