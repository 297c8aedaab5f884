// The harbour's element pictures: the tangled net and the cut one, the open door, the gull.
#include "scenery/harbour_sprites.h"

#include <cmath>

#include "paint/colour.h"
#include "paint/filters.h"
#include "paint/noise.h"
#include "paint/shapes.h"
#include "props/items.h"

namespace {

// Local π, used to step the angle around the net outline.
constexpr float kPi = 3.14159265f;

// Puts 60 points around an ellipse. Each radius is scaled by 0.82 plus 0.3 times a noise value
// sampled on a radius-2 circle around (5,5). Angle 0 and 2π sample the same noise point, so the
// outline closes without a jump.
Polyline netOutline(Point c, float rx, float ry, uint32_t seed) {
  Polyline outline;
  for (int i = 0; i < 60; i++) {
    float a = i * 2 * kPi / 60;
    float wobble = 0.82f + valueNoise(std::cos(a) * 2 + 5, std::sin(a) * 2 + 5, seed) * 0.3f;
    // Flatter underneath: the heap rests on the planks.
    float y = std::sin(a) > 0 ? std::sin(a) * 0.55f : std::sin(a);
    outline.push_back({c.x + std::cos(a) * rx * wobble, c.y + y * ry * wobble});
  }
  return outline;
}

// Mesh strands over the heap: two wavy families of lines, thinned where the net is cut.
void paintMesh(Canvas &canvas, const Polyline &outline, float spacing, float cut, uint32_t seed) {
  // Each pixel's alpha comes from its distance to the nearest strand of two line families, at
  // angles +0.6 and −0.6 radians.
  fillPolygon(canvas, outline, [&](Point p) {
    float best = 1e9f;
    for (float angle : {0.6f, -0.6f}) {
      // u projects the pixel onto the family's direction. The fbm term shifts the lines by up to
      // 1.4 spacings, which makes them wavy. Rounding f finds the nearest line; the fractional gap
      // times spacing is the distance in pixels. Example: spacing 8, u + w = 20 gives f = 2.5,
      // which is 4 pixels, midway between strands.
      float u = p.x * std::cos(angle) + p.y * std::sin(angle);
      float w = fbm(p.x / 30, p.y / 30, 3, seed) * spacing * 1.4f;
      float f = (u + w) / spacing;
      best = std::min(best, std::fabs(f - std::round(f)) * spacing);
    }
    // With cut > 0, strands vanish where a second noise rises above cut, fading in over 0.1. With
    // cut = 0 nothing is removed.
    float broken = cut > 0 ? smoothstep(cut - 0.1f, cut, fbm(p.x / 18, p.y / 18, 3, seed + 9)) : 0;
    // Fully opaque within 0.6 pixels of a strand, fading to zero at 1.6 pixels.
    float strand = clamp01(1.6f - best) * (1 - broken);
    return withAlpha(hex(0xa8b08a), strand * 0.85f);
  });
}

void paintFloats(Canvas &canvas, const Polyline &outline, int count) {
  for (int i = 0; i < count; i++) {
    // Indices are spread evenly over the 60 outline points, starting at 7. For 5 floats: 7, 19,
    // 31, 43, 55.
    const Point &p = outline[(i * 60 / count + 7) % outline.size()];
    fillEllipse(canvas, {p.x, p.y - 2}, 7, 5, [&](Point q) {
      return mix(hex(0xf0a24a), hex(0x8a4a1a), clamp01((q.y - (p.y - 6)) / 9));
    });
  }
}

Canvas paintNet(bool tangled) {
  // The soft shadow is painted on its own canvas first and drawn into the empty net canvas, so it
  // lies under the heap.
  Canvas net(240, 120);
  Point c{120, 70};
  // Seed 4 gives both versions the same outline shape. The tangled heap is taller (100×46); the
  // cut one is flatter and wider (108×34).
  Polyline outline = netOutline(c, tangled ? 100 : 108, tangled ? 46 : 34, 4);
  Canvas shadowed(240, 120);
  softShadow(shadowed, {c.x + 6, c.y + 20}, 112, 22, 0.55f);
  net.draw(shadowed, 0, 0);
  fillPolygon(net, outline, grainy(linear({0, c.y - 40}, hex(0x4a5a44), {0, c.y + 30}, hex(0x1e261e)), 6, 0.4f, 3));
  paintMesh(net, outline, 8, 0, 5);
  if (tangled) {
    // The crank's handle caught in the meshes: drawn, then strands laid across it again.
    Canvas handle(120, 120);
    // The handle is drawn rotated −30 at (176,54). Then the mesh is repainted over a rectangle
    // around it with the same spacing and seed, so those strands line up with the first layer and
    // seem to pass over the handle.
    drawCrankHandle(handle, Place{-20, -10, 1.3f});
    net.drawTransformed(handle, {176, 54}, 1, -30);
    Polyline over = {{150, 40}, {205, 40}, {205, 75}, {150, 75}};
    paintMesh(net, over, 8, 0, 5);
  } else {
    // The cut net gets a second mesh layer with its own seed (6) and cut 0.62, so that layer has
    // gaps.
    paintMesh(net, outline, 8, 0.62f, 6);
  }
  paintFloats(net, outline, tangled ? 5 : 6);
  return net;
}

}  // namespace

Canvas harbourNet(bool tangled) { return paintNet(tangled); }

// The handle is drawn into a scratch canvas, rotated 55 about the centre (36,36), and then given a
// shadow.
Canvas harbourCrankHandle() {
  Canvas handle(72, 72);
  Canvas part(72, 72);
  drawCrankHandle(part, Place{-16, -2, 1.0f});
  handle.drawTransformed(part, {36, 36}, 1, 55);
  return withShadow(handle, 0, 2, 3, 2, 0.5f);
}

Canvas harbourDoorOpen(float x0, float y0, float x1, float y1) {
  // The door's size plus a 12-pixel and an 8-pixel margin for the stone surround, each rounded up
  // to an even number. Example: a door 31.2 wide gives 31 + 12 = 43, then 44.
  int width = static_cast<int>(x1 - x0) + 12, height = static_cast<int>(y1 - y0) + 8;
  width += width % 2;
  height += height % 2;
  Canvas door(width, height);
  // The opening is inset 6 pixels at the left, right and top and runs to the bottom edge. A corner
  // radius of half its width makes the top a full arch.
  float left = 6, top = 6, right = width - 6.0f, bottom = static_cast<float>(height);
  float r = (right - left) / 2;
  fillRoundRect(door, left - 4, top - 4, right + 4, bottom - 2, r + 4, solid(hex(0x8d8073)));
  // Inside: darkness with the first steps of the stair catching a little light.
  fillRoundRect(door, left, top, right, bottom, r, linear({0, top}, hex(0x0c0a10), {0, bottom}, hex(0x3a2a22)));
  for (int i = 0; i < 3; i++) {
    float y = bottom - 6 - i * 7.0f;
    strokeLine(door, {left + 6 + i * 2.0f, y}, {right - 2, y}, 1.2f, solid(hex(0x6a5040)), 0.7f);
  }
  // The door leaf, swung inward against the left of the arch.
  fillRect(door, left, top + r * 0.5f, left + 5, bottom, linear({left, 0}, hex(0x2a1a12), {left + 5, 0}, hex(0x5a3826)));
  return door;
}

Canvas gullSheet() {
  const int frameWidth = 48, frameHeight = 28, frames = 4;
  Canvas sheet(frameWidth * frames, frameHeight);
  // Tip height is cy − lift·12. Frame 0 puts the tip at row 7, frame 2 at about row 22.6.
  const float lift[frames] = {0.75f, 0.1f, -0.55f, 0.1f};
  for (int f = 0; f < frames; f++) {
    float cx = frameWidth * f + 24.0f, cy = 16;
    for (int side : {-1, 1}) {
      float tipY = cy - lift[f] * 12;
      // Leading edge out to the tip, then trailing edge back to the body. Joined, they make one
      // closed wing polygon, mirrored by side.
      Polyline wing = bezier({cx, cy}, {cx + side * 10, cy - 4 - lift[f] * 8}, {cx + side * 22, tipY}, 10);
      Polyline back = bezier({cx + side * 22, tipY}, {cx + side * 11, cy + 1}, {cx + side * 2, cy + 3}, 10);
      wing.insert(wing.end(), back.begin(), back.end());
      fillPolygon(sheet, wing, linear({cx, cy}, hex(0xf4ece8), {cx + side * 22, tipY}, hex(0x6a6070)));
    }
    // Body, head and beak are drawn after both wings, so they cover the wing roots.
    fillEllipse(sheet, {cx, cy + 1}, 7, 3.2f, solid(hex(0xfbf3ee)));
    fillEllipse(sheet, {cx + 7, cy}, 2.6f, 2.2f, solid(hex(0xfbf3ee)));
    fillPolygon(sheet, {{cx + 9, cy - 0.5f}, {cx + 12.5f, cy + 0.5f}, {cx + 9, cy + 1.2f}}, solid(hex(0xf0b040)));
  }
  return sheet;
}
