// The journal: an open book with the objectives' page and a map of the island with pins for
// the places where something is left to do; the system pictures (white, tooltip pieces) and
// the frame of the close-ups.
#include "interface/journal.h"

#include <cmath>

#include "asset_writer.h"
#include "interface/style.h"
#include "paint/colour.h"
#include "paint/filters.h"
#include "paint/noise.h"
#include "paint/shapes.h"

namespace {

// Pins on the map, in book coordinates: harbour, cottage, tower foot, lamp room.
const Point kPins[] = {{640, 420}, {760, 330}, {560, 300}, {560, 200}};

void paintMap(Canvas &book) {
  // Sea wash, the island's coast, the lighthouse and the cottage in ink.
  Polyline coast;
  for (int i = 0; i < 48; i++) {
    float a = i * 2 * 3.14159265f / 48;
    float r = 150 + valueNoise(std::cos(a) * 2 + 3, std::sin(a) * 2 + 3, 951) * 60;
    coast.push_back({660 + r * std::cos(a) * 1.05f, 320 + r * std::sin(a) * 0.78f});
  }
  fillPolygon(book, transformed(coast, {660 * -0.12f, 320 * -0.12f}, 1.12f), solid(hex(0x7aa0b0, 0.25f)));
  fillPolygon(book, coast, [](Point p) { return mix(hex(0xe6d2a0), hex(0xc8ae78), fbm(p.x / 40, p.y / 40, 3, 953)); });
  strokePolyline(book, coast, 2, solid(hex(0x5a3a20)));
  strokeLine(book, coast.back(), coast.front(), 2, solid(hex(0x5a3a20)));
  // The lighthouse (tower with its lamp) and the cottage.
  fillPolygon(book, {{552, 320}, {568, 320}, {564, 212}, {556, 212}}, solid(hex(0x8a2a22)));
  fillRect(book, 553, 200, 567, 212, solid(hex(0x5a3a20)));
  fillPolygon(book, {{744, 336}, {776, 336}, {776, 318}, {760, 306}, {744, 318}}, solid(hex(0x8a6a48)));
  // The quay.
  fillRect(book, 600, 436, 690, 446, solid(hex(0x6a4a2a)));
  // Compass rose in the corner of the page.
  fillPolygon(book, star({790, 480}, 30, 7, 4, 0), solid(hex(0x6a3a20, 0.8f)));
  strokeEllipse(book, {790, 480}, 20, 20, 1.2f, solid(hex(0x6a3a20, 0.8f)));
}

Canvas book() {
  Canvas canvas(900, 620);
  Canvas cover(900, 620);
  fillRoundRect(cover, 6, 6, 894, 614, 24, grainy(linear({0, 0}, hex(0x6a2a1a), {0, 620}, hex(0x3a140c)), 6, 0.3f, 955));
  paintParchment(cover, 34, 28, 450, 594, 6, 957);
  paintParchment(cover, 450, 28, 866, 594, 6, 959);
  // The fold: a shadow down the middle of the two pages.
  forEachPixel(cover, 400, 28, 500, 594, [&](int x, int y, Point p) {
    float d = std::fabs(p.x - 450) / 50;
    cover.blend(x, y, hex(0x3a2010), 0.45f * (1 - d) * (1 - d));
  });
  paintMap(cover);
  canvas.draw(withShadow(cover, 0, 6, 8, 8, 0.6f), 0, 0);
  // A ribbon marker hanging from the top of the spine.
  fillPolygon(canvas, {{452, 20}, {468, 20}, {468, 120}, {460, 110}, {452, 120}}, solid(hex(0xc8302a)));
  return canvas;
}

Canvas tick() {
  Canvas canvas(40, 40);
  strokePolyline(canvas, bezier({6, 22}, {12, 28}, {15, 34}, 6), 4, solid(hex(0x2a5a22)));
  strokePolyline(canvas, bezier({15, 34}, {22, 16}, {36, 5}, 10), 3.5f, solid(hex(0x2a5a22)));
  return canvas;
}

Canvas pin(bool todo) {
  Canvas canvas(40, 52);
  if (todo) glow(canvas, {20, 16}, 20, hex(0xffd060), 0.9f, 1.5f);
  strokeLine(canvas, {20, 22}, {20, 48}, 2.5f, solid(hex(0x4a4a52)));
  fillEllipse(canvas, {20, 16}, 9, 9, radial({17, 13}, 12, todo ? hex(0xffe080) : hex(0xd8d0c8), todo ? hex(0xc86a10) : hex(0x6a6460)));
  return canvas;
}

// Tooltip frame pieces, 34 pixels high (the frame is drawn 32 high, from 1 pixel inside).
Canvas tooltipPiece(int width, int side) {
  Canvas canvas(width, 34);
  Canvas full(48, 34);
  fillRoundRect(full, 1, 1, 47, 33, 9, solid(hex(0x1e140c, 0.88f)));
  strokePolyline(full, {{10, 2}, {38, 2}}, 1.5f, solid(hex(0xc8a060)));
  strokePolyline(full, {{10, 32}, {38, 32}}, 1.5f, solid(hex(0xc8a060)));
  strokePolyline(full, arc({10, 17}, 8.5f, 15, 3.14159265f / 2, 3.14159265f * 1.5f, 12), 1.5f, solid(hex(0xc8a060)));
  strokePolyline(full, arc({38, 17}, 8.5f, 15, -3.14159265f / 2, 3.14159265f / 2, 12), 1.5f, solid(hex(0xc8a060)));
  int x = side < 0 ? 0 : side > 0 ? 48 - width : (48 - width) / 2;
  canvas.draw(full.cropped(x, 0, width, 34), 0, 0);
  return canvas;
}

// The frame round the 800 × 600 close-ups: carved wood with brass corners, hollow inside.
Canvas closeUpFrame() {
  Canvas canvas(848, 648);
  Canvas board(848, 648);
  paintBoard(board, 0, 0, 848, 648, 20, false);
  canvas.draw(withShadow(board, 0, 0, 6, 6, 0.7f), 0, 0);
  forEachPixel(canvas, 24, 24, 824, 624, [&](int x, int y, Point) { canvas.premultiplied(x, y) = {0, 0, 0, 0}; });
  for (Point p : {Point{14, 14}, Point{834, 14}, Point{14, 634}, Point{834, 634}}) {
    fillPolygon(canvas, star(p, 16, 6, 4, 0.785f), linear({p.x - 10, p.y - 10}, hex(0xfff0b0), {p.x + 10, p.y + 10}, hex(0x6a4410)));
  }
  return canvas;
}

}  // namespace

void writeJournal(AssetWriter &out) {
  const std::string folder = "data/system/journal/";
  out.png(folder + "book.png", book());
  out.png(folder + "tick.png", tick());
  out.png(folder + "pin.png", pin(false));
  out.png(folder + "pin_todo.png", pin(true));
  Canvas white(8, 8);
  fillRect(white, 0, 0, 8, 8, solid(hex(0xffffff)));
  out.png("data/system/images/white.png", white);
  out.png("data/system/images/tooltip_left.png", tooltipPiece(14, -1));
  out.png("data/system/images/tooltip_back.png", tooltipPiece(16, 0));
  out.png("data/system/images/tooltip_right.png", tooltipPiece(14, 1));
  out.png("data/system/frames/zz_800_600/frame.png", closeUpFrame());
}

Point journalPin(int location) { return kPins[location]; }
