// Menu and dialog widgets: buttons, dialog panel, edit field, list rows, check box, slider, close.
#include "interface/widgets.h"

#include <cmath>

#include "asset_writer.h"
#include "interface/style.h"
#include "paint/colour.h"
#include "paint/filters.h"
#include "paint/shapes.h"

namespace {

// Prefix, relative to the game folder, for every picture this file writes.
const std::string kFolder = "data/interface/widgets/";

// The board is painted on its own canvas so withShadow can shadow its shape. The 3-pixel margin
// leaves room for the shadow, and the corner radius is 0.3 of the height (17.4 for 58).
Canvas button(int width, int height, bool lit) {
  Canvas canvas(width, height);
  Canvas board(width, height);
  paintBoard(board, 3, 3, width - 3.0f, height - 3.0f, height * 0.3f, lit);
  canvas.draw(withShadow(board, 0, 2, 3, 2, 0.5f), 0, 0);
  // Only the hover version gets the faint warm glow.
  if (lit) glow(canvas, {width / 2.0f, height / 2.0f}, width * 0.5f, hex(0xffd080), 0.12f);
  return canvas;
}

// The parchment sits 20 pixels inside the board's edge (board from 6, parchment from 26), which
// leaves a wooden frame. Both are drawn before the shadow is taken.
Canvas panel(int width, int height) {
  Canvas canvas(width, height);
  Canvas board(width, height);
  paintBoard(board, 6, 6, width - 6.0f, height - 6.0f, 22, false);
  paintParchment(board, 26, 26, width - 26.0f, height - 26.0f, 10, 911);
  canvas.draw(withShadow(board, 0, 4, 6, 5, 0.6f), 0, 0);
  // Brass corner pieces.
  for (Point p : {Point{22, 22}, Point{width - 22.0f, 22}, Point{22, height - 22.0f}, Point{width - 22.0f, height - 22.0f}}) {
    // The corner stars are drawn after the shadowed board, straight onto the canvas, so they cast
    // no shadow.
    fillPolygon(canvas, star(p, 14, 5, 4, 0.785f), linear({p.x - 10, p.y - 10}, hex(0xfff0b0), {p.x + 10, p.y + 10}, hex(0x6a4410)));
  }
  return canvas;
}

Canvas editField(int width, int height) {
  Canvas canvas(width, height);
  // This dark fill shows as a 2-pixel border around the lighter field inside it.
  fillRoundRect(canvas, 1, 1, width - 1.0f, height - 1.0f, 6, solid(hex(0x5a3a1e)));
  fillRoundRect(canvas, 3, 3, width - 3.0f, height - 3.0f, 5, linear({0, 3}, hex(0xd8c8a0), {0, height - 3.0f}, hex(0xfaf2dc)));
  // A faint band from y 4 to 8 gives the field a shadow at its top edge.
  fillRect(canvas, 4, 4, width - 4.0f, 8, solid(hex(0x000000, 0.12f)));
  return canvas;
}

// strength is the alpha at the centre. A strength of 0 leaves the row clear except for its bottom
// line, which is why it serves as the unlit row.
Canvas row(int width, int height, float strength) {
  Canvas canvas(width, height);
  forEachPixel(canvas, 0, 0, width, height, [&](int x, int y, Point p) {
    float u = std::fabs(p.x - width / 2.0f) / (width / 2.0f);
    float v = std::fabs(p.y - height / 2.0f) / (height / 2.0f);
    // u and v run from 0 at the centre to 1 at the edges. Alpha drops as 1 − u² across the row but
    // stays nearly flat down it (1 − v⁴) until near the top and bottom. Example: at strength 0.45
    // the centre is 0.45 and the side ends are 0.
    canvas.set(x, y, withAlpha(hex(0xe8b050), strength * (1 - u * u) * (1 - std::pow(v, 4.0f))));
  });
  // A thin divider, 10 pixels in from each end, drawn at every strength.
  strokeLine(canvas, {10, height - 1.5f}, {width - 10.0f, height - 1.5f}, 1, solid(hex(0x6a4424, 0.5f)));
  return canvas;
}

Canvas checkBox(bool checked, bool lit) {
  Canvas canvas(40, 40);
  // lit only brightens the gradient's top-left colour.
  fillRoundRect(canvas, 4, 4, 36, 36, 6, linear({4, 4}, shade(hex(0xf2d080), lit ? 1.2f : 1), {36, 36}, hex(0x6a4410)));
  fillRoundRect(canvas, 8, 8, 32, 32, 4, solid(hex(0xf4e8cc)));
  // The tick is drawn inside the light square that spans 8 to 32.
  if (checked) strokePolyline(canvas, {{12, 20}, {18, 28}, {31, 9}}, 4.5f, solid(hex(0x2a6a2a)));
  return canvas;
}

Canvas sliderTrack(int width) {
  Canvas canvas(width, 20);
  fillRoundRect(canvas, 2, 5, width - 2.0f, 15, 5, linear({0, 5}, hex(0x1e120a), {0, 15}, hex(0x6a4a2a)));
  for (int i = 0; i <= 10; i++) {
    // 11 ticks, the first at x 8 and the last at width − 8. Example: width 300 gives steps of
    // 28.4, from 8 to 292.
    float x = 8 + (width - 16.0f) * i / 10;
    strokeLine(canvas, {x, 2}, {x, 5}, 1, solid(hex(0x6a4424)));
  }
  return canvas;
}

Canvas sliderKnob(bool lit) {
  Canvas canvas(30, 42);
  // A five-sided knob that points down to its tip at (15, 38).
  Polyline knob = {{4, 6}, {26, 6}, {26, 28}, {15, 38}, {4, 28}};
  fillPolygon(canvas, knob, linear({4, 6}, shade(hex(0xfff0b0), lit ? 1.15f : 1), {26, 38}, hex(0x6a4410)));
  // The first point is repeated so the outline closes.
  strokePolyline(canvas, {knob[0], knob[1], knob[2], knob[3], knob[4], knob[0]}, 1.5f, solid(hex(0x4a300c)));
  for (float y : {14.0f, 19.0f, 24.0f}) strokeLine(canvas, {9, y}, {21, y}, 1.2f, solid(hex(0x6a4410)));
  return canvas;
}

Canvas closeButton(bool lit) {
  Canvas canvas(48, 48);
  // The disc at 23 with radius 20, plus its (2, 3) shadow, reaches 45 and 46, inside the 48-pixel
  // canvas.
  paintBrassDisc(canvas, {23, 23}, 20, lit);
  strokeLine(canvas, {16, 16}, {30, 30}, 4, solid(hex(0xf2e0b0)));
  strokeLine(canvas, {30, 16}, {16, 30}, 4, solid(hex(0xf2e0b0)));
  return canvas;
}

}  // namespace

void writeWidgets(AssetWriter &out) {
  out.pngWithHover(kFolder + "button.png", button(272, 58, false), button(272, 58, true));
  out.pngWithHover(kFolder + "button_small.png", button(176, 48, false), button(176, 48, true));
  out.png(kFolder + "panel.png", panel(620, 480));
  out.png(kFolder + "panel_wide.png", panel(760, 520));
  out.png(kFolder + "edit.png", editField(340, 44));
  // The plain row is clear, the hover is 0.45 and the selected row below is 0.75.
  out.pngWithHover(kFolder + "row.png", row(360, 38, 0.0f), row(360, 38, 0.45f));
  out.png(kFolder + "row_selected.png", row(360, 38, 0.75f));
  out.pngWithHover(kFolder + "check.png", checkBox(false, false), checkBox(false, true));
  // Checked and unchecked boxes each get their own hover picture.
  out.pngWithHover(kFolder + "check_on.png", checkBox(true, false), checkBox(true, true));
  out.png(kFolder + "slider_track.png", sliderTrack(300));
  out.pngWithHover(kFolder + "slider_knob.png", sliderKnob(false), sliderKnob(true));
  out.pngWithHover(kFolder + "close.png", closeButton(false), closeButton(true));
}
