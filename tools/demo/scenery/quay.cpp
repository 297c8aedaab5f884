// Quay planks: boards laid along the view with staggered joints, grain and warm evening light.
#include "scenery/quay.h"

#include <cmath>

#include "paint/colour.h"
#include "paint/noise.h"
#include "paint/shapes.h"

void paintQuay(Canvas &canvas, float edge, float horizon, float vanishX, uint32_t seed) {
  float bottom = static_cast<float>(canvas.height());
  float spread = bottom - horizon;
  const float boardWidth = 78, boardLength = 0.55f;
  forEachPixel(canvas, 0, static_cast<int>(edge), canvas.width(), canvas.height(), [&](int x, int y, Point p) {
    float d = p.y - horizon;
    float across = (p.x - vanishX) / d * spread;  // x as it would be at the bottom row
    float depth = spread / d;                      // 1 at the bottom, growing away
    float boardF = (across + 4000) / boardWidth;
    int board = static_cast<int>(std::floor(boardF));
    float inBoard = boardF - board;
    float pxPerUnit = d / spread;  // screen pixels per bottom-row pixel at this row
    float seamX = std::min(inBoard, 1 - inBoard) * boardWidth * pxPerUnit;
    float offset = hash01(board, 3, seed) * boardLength;
    float joint = (depth + offset) / boardLength;
    float inJoint = joint - std::floor(joint);
    float seamZ = std::min(inJoint, 1 - inJoint) * boardLength * d * d / spread;
    int plank = static_cast<int>(std::floor(joint));
    float tone = hash01(board, plank, seed + 1);
    float grain = fbm(across / 9, depth * 40 + board * 13, 4, seed + 2);
    float streak = std::sin((across / 3.5f + grain * 8) * 1.3f) * 0.5f + 0.5f;
    Colour c = mix(hex(0x8a5a3a), hex(0x5e3b27), tone * 0.6f + grain * 0.4f);
    c = mix(c, hex(0x4a2d1e), streak * 0.18f);
    // Evening light from the sea: brighter far away, warm; the near boards fall into shade.
    float nearness = clamp01((p.y - edge) / (bottom - edge));
    c = mix(c, hex(0xd08a5c), (1 - nearness) * 0.3f);
    c = shade(c, 1.05f - nearness * 0.45f);
    float seam = std::min(seamX, seamZ);
    c = mix(c, hex(0x1e120c), clamp01(1.4f - seam) * 0.85f);
    // Nail heads at the joints.
    if (seamZ < 4 * pxPerUnit && std::fabs(inBoard - 0.2f) * boardWidth * pxPerUnit < 1.6f * pxPerUnit + 0.4f) {
      c = mix(c, hex(0x2a2420), 0.7f);
    }
    canvas.set(x, y, c);
  });
  // The front beam along the water's edge and the pilings that stand above it.
  fillRect(canvas, 0, edge - 3, static_cast<float>(canvas.width()), edge + 9,
           linear({0, edge - 3}, hex(0x6b4630), {0, edge + 9}, hex(0x2a1a12)));
  for (float x = 40; x < canvas.width(); x += 180) {
    fillRoundRect(canvas, x - 9, edge - 34, x + 9, edge + 8, 4, [&](Point p) {
      return mix(hex(0x3a271c), hex(0x7a5236), clamp01((p.x - (x - 9)) / 18));
    });
    fillEllipse(canvas, {x, edge - 34}, 9, 3, solid(hex(0x8a6446)));
  }
}
