// The HUD: inventory bar and arrows, corner buttons, hint lantern, hidden-object panel,
// pick-up flashes, message ribbon, strike-out stroke, and the hint markers of the over-HUD.
#include "interface/hud.h"

#include <cmath>

#include "asset_writer.h"
#include "interface/style.h"
#include "paint/colour.h"
#include "paint/filters.h"
#include "paint/noise.h"
#include "paint/shapes.h"

namespace {

constexpr float kPi = 3.14159265f;
const std::string kHud = "data/system/hud/";

// The inventory bar: four wells at the slot rectangles (10 + 76 i, 10, 55 × 55) of a 324 × 76
// area, set in a board that is 60 pixels wider on each side for the arrows.
Canvas bar() {
  Canvas canvas(444, 96);
  Canvas board(444, 96);
  paintBoard(board, 4, 4, 440, 92, 26, false);
  canvas.draw(withShadow(board, 0, 0, 3, 3, 0.6f), 0, 0);
  for (int i = 0; i < 4; i++) {
    float x = 60 + 10 + 76.0f * i, y = 10 + 10;
    fillRoundRect(canvas, x - 3, y - 3, x + 58, y + 58, 10, linear({0, y}, hex(0x120a06), {0, y + 58}, hex(0x4a3020)));
    fillRoundRect(canvas, x, y, x + 55, y + 55, 8, radial({x + 27, y + 30}, 44, hex(0x3a2616), hex(0x160c06)));
  }
  return canvas;
}

Canvas arrow(bool right) {
  Canvas canvas(40, 56);
  Polyline shape = right ? Polyline{{10, 8}, {34, 28}, {10, 48}} : Polyline{{30, 8}, {6, 28}, {30, 48}};
  fillPolygon(canvas, shape, linear({0, 8}, hex(0xfff0b0), {0, 48}, hex(0x7a5010)));
  strokePolyline(canvas, {shape[0], shape[1], shape[2], shape[0]}, 2, solid(hex(0x4a300c)));
  return canvas;
}

Canvas menuButton(bool lit) {
  Canvas canvas(72, 72);
  paintBrassDisc(canvas, {35, 35}, 31, lit);
  // A ship's-wheel emblem.
  strokeEllipse(canvas, {35, 35}, 13, 13, 3, solid(hex(0xf2d080)));
  for (int i = 0; i < 8; i++) {
    float a = i * kPi / 4;
    strokeLine(canvas, {35 + 5 * std::cos(a), 35 + 5 * std::sin(a)}, {35 + 19 * std::cos(a), 35 + 19 * std::sin(a)}, 2.6f,
               solid(hex(0xf2d080)));
  }
  return canvas;
}

Canvas journalButton(bool lit) {
  Canvas canvas(72, 72);
  paintBrassDisc(canvas, {35, 35}, 31, lit);
  fillPolygon(canvas, {{18, 22}, {35, 26}, {35, 50}, {18, 46}}, solid(hex(0xf2e4c2)));
  fillPolygon(canvas, {{52, 22}, {35, 26}, {35, 50}, {52, 46}}, solid(hex(0xe2d0a8)));
  strokePolyline(canvas, {{18, 22}, {35, 26}, {52, 22}, {52, 46}, {35, 50}, {18, 46}, {18, 22}}, 1.6f, solid(hex(0x6a4424)));
  for (int i = 0; i < 3; i++) strokeLine(canvas, {22, 30 + i * 5.0f}, {32, 32 + i * 5.0f}, 1, solid(hex(0x6a5a4a)));
  return canvas;
}

// The hint lantern; its glass stays dark here: hint_fill lights it from the bottom up while the
// hint recharges (the element is cropped vertically).
Canvas hintLantern(bool lit) {
  Canvas canvas(80, 104);
  fillPolygon(canvas, {{24, 18}, {56, 18}, {40, 4}}, linear({24, 4}, hex(0xf2d080), {56, 18}, hex(0x6a4410)));
  strokeEllipse(canvas, {40, 4}, 5, 4, 2, solid(hex(0x6a4410)));
  fillRoundRect(canvas, 20, 18, 60, 26, 3, linear({0, 18}, hex(0xf2d080), {0, 26}, hex(0x6a4410)));
  fillRoundRect(canvas, 24, 26, 56, 84, 6, solid(hex(0x1a1c24, 0.75f)));
  for (float x : {24.0f, 40.0f, 56.0f}) strokeLine(canvas, {x, 26}, {x, 84}, 3, solid(hex(0x8a6420)));
  fillRoundRect(canvas, 16, 84, 64, 94, 3, linear({0, 84}, hex(0xf2d080), {0, 94}, hex(0x6a4410)));
  if (lit) return lighter(canvas, 0.35f);
  return canvas;
}

Canvas hintFill() {
  Canvas canvas(80, 104);
  fillRoundRect(canvas, 26, 28, 54, 82, 5, radial({40, 56}, 34, hex(0xfff2c0), hex(0xffa040, 0.8f)));
  glow(canvas, {40, 56}, 36, hex(0xffe0a0), 0.6f);
  for (float x : {24.0f, 40.0f, 56.0f}) strokeLine(canvas, {x, 26}, {x, 84}, 3, solid(hex(0x8a6420)));
  return canvas;
}

// The hidden-object list panel across the bottom of the screen.
Canvas hoPanel() {
  Canvas canvas(1024, 116);
  paintBoard(canvas, 0, 6, 1024, 116, 18, false);
  paintParchment(canvas, 170, 18, 854, 112, 8, 921);
  return canvas;
}

// A sheet of frames: an expanding ring of light (the flash behind a newly arrived item).
Canvas pickupBack() {
  const int frame = 112, frames = 8;
  Canvas sheet(frame * frames, frame);
  for (int f = 0; f < frames; f++) {
    float t = (f + 1.0f) / frames;
    Point c{frame * f + frame / 2.0f, frame / 2.0f};
    float r = 16 + 36 * t;
    forEachPixel(sheet, frame * f, 0, frame * (f + 1), frame, [&](int x, int y, Point p) {
      float d = std::fabs(std::hypot(p.x - c.x, p.y - c.y) - r) / (6 + 6 * t);
      sheet.set(x, y, withAlpha(hex(0xffe6a0), std::exp(-d * d) * (1 - t * 0.7f)));
    });
  }
  return sheet;
}

// A sheet of frames: a four-pointed star that swells and turns (in front of the item).
Canvas pickupFront() {
  const int frame = 96, frames = 8;
  Canvas sheet(frame * frames, frame);
  for (int f = 0; f < frames; f++) {
    float t = f / (frames - 1.0f);
    float size = 40 * std::sin(t * kPi) + 4;
    Point c{frame * f + frame / 2.0f, frame / 2.0f};
    glow(sheet, c, size * 0.9f, hex(0xfff4d0), 0.7f, 2);
    fillPolygon(sheet, star(c, size, size * 0.18f, 4, t * 0.8f), solid(hex(0xffffff, 0.9f)));
  }
  return sheet;
}

Canvas messageRibbon() {
  Canvas canvas(780, 74);
  Canvas ribbon(780, 74);
  Polyline shape = {{0, 10}, {40, 6}, {740, 6}, {780, 10}, {760, 37}, {780, 64}, {740, 68}, {40, 68}, {0, 64}, {20, 37}};
  fillPolygon(ribbon, shape, [](Point p) {
    Colour c = mix(hex(0xf4e6c4), hex(0xd8bc88), fbm(p.x / 50, p.y / 30, 3, 931));
    return withAlpha(c, 0.94f);
  });
  strokePolyline(ribbon, {shape[1], shape[2]}, 2, solid(hex(0x8a6430)));
  strokePolyline(ribbon, {shape[7], shape[6]}, 2, solid(hex(0x8a6430)));
  canvas.draw(withShadow(ribbon, 0, 0, 3, 3, 0.5f), 0, 0);
  return canvas;
}

// An ink stroke, stretched along a found name.
Canvas strikeout() {
  Canvas canvas(256, 12);
  forEachPixel(canvas, 0, 0, 256, 12, [&](int x, int y, Point p) {
    float centre = 6 + std::sin(p.x / 40) * 1.2f;
    float width = 2.2f + fbm(p.x / 20, 0, 2, 941) * 1.6f;
    float a = clamp01(width - std::fabs(p.y - centre));
    canvas.set(x, y, withAlpha(hex(0x5a1e12), a * 0.95f));
  });
  return canvas;
}

// The ring that marks the element a hint points at: four frames of a gentle pulse.
Canvas hintRing() {
  const int frame = 168, frames = 4;
  Canvas sheet(frame * frames, frame);
  for (int f = 0; f < frames; f++) {
    float pulse = 0.75f + 0.25f * std::sin(f * kPi / 2);
    Point c{frame * f + frame / 2.0f, frame / 2.0f};
    forEachPixel(sheet, frame * f, 0, frame * (f + 1), frame, [&](int x, int y, Point p) {
      float d = (std::hypot(p.x - c.x, p.y - c.y) - 66) / 9;
      sheet.set(x, y, withAlpha(hex(0xfff0a0), std::exp(-d * d) * pulse));
    });
  }
  return sheet;
}

// An arrow that points down at a portal when the hint lies beyond it.
Canvas hintArrow() {
  Canvas canvas(88, 96);
  Polyline shape = {{30, 6}, {58, 6}, {58, 46}, {80, 46}, {44, 88}, {8, 46}, {30, 46}};
  Canvas arrowShape(88, 96);
  fillPolygon(arrowShape, shape, linear({0, 6}, hex(0xfff4c0), {0, 88}, hex(0xf0a030)));
  Canvas halo = silhouette(arrowShape, hex(0xffd070));
  blur(halo, 5);
  canvas.draw(halo, 0, 0);
  canvas.draw(arrowShape, 0, 0);
  strokePolyline(canvas, {shape[0], shape[1], shape[2], shape[3], shape[4], shape[5], shape[6], shape[0]}, 2, solid(hex(0x8a5010)));
  return canvas;
}

}  // namespace

void writeHud(AssetWriter &out) {
  out.png(kHud + "bar.png", bar());
  out.png(kHud + "bar_area.png", Canvas(324, 76));
  out.pngWithHover(kHud + "arrow_left.png", arrow(false), lighter(arrow(false), 0.5f));
  out.pngWithHover(kHud + "arrow_right.png", arrow(true), lighter(arrow(true), 0.5f));
  out.pngWithHover(kHud + "menu.png", menuButton(false), menuButton(true));
  out.pngWithHover(kHud + "journal.png", journalButton(false), journalButton(true));
  out.pngWithHover(kHud + "hint.png", hintLantern(false), hintLantern(true));
  out.png(kHud + "hint_fill.png", hintFill());
  out.png(kHud + "ho_panel.png", hoPanel());
  out.png(kHud + "pickup_back.png", pickupBack());
  out.png(kHud + "pickup_front.png", pickupFront());
  out.png(kHud + "msg_back.png", messageRibbon());
  out.png(kHud + "ho_strikeout.png", strikeout());
  out.png("data/system/over_hud/hint_ring.png", hintRing());
  out.png("data/system/over_hud/hint_arrow.png", hintArrow());
}
