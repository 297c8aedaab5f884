// Rendering glyphs with FreeType: white fill, optional dark outline and soft shadow, and the
// font's kerning pairs.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>

#include "font_baker.h"

namespace {

constexpr float kShadowStrength = 0.7f;

// A coverage bitmap placed in glyph space: x right from the pen, y down from the baseline.
struct Coverage {
  // Offsets of the bitmap's top-left pixel in glyph space, so top is negative for pixels above the
  // baseline.
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<uint8_t> alpha;
  // Reads outside the bitmap give 0, which lets fill, border and the shifted shadow all be sampled
  // over a cell larger than any one of them.
  uint8_t at(int x, int y) const {  // glyph-space pixel
    x -= left;
    y -= top;
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return alpha[static_cast<size_t>(y) * width + x];
  }
};

// Renders (and releases) the glyph.
bool toCoverage(FT_Glyph glyph, Coverage &out) {
  // With destroy set, FreeType replaces the glyph by its bitmap on success; releasing it here on
  // failure means the function consumes the glyph either way.
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
    FT_Done_Glyph(glyph);
    return false;
  }
  FT_BitmapGlyph bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
  const FT_Bitmap &bitmap = bitmapGlyph->bitmap;
  out.left = bitmapGlyph->left;
  out.top = -bitmapGlyph->top;
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.alpha.assign(static_cast<size_t>(out.width) * out.height, 0);
  for (int y = 0; y < out.height; y++) {
    const uint8_t *row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < out.width; x++) {
      uint8_t value = row[x];
      // Mono bitmaps pack eight pixels a byte, leftmost in the high bit: x = 10 reads bit 5 of
      // byte 1 and becomes 0 or 255.
      if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) value = (row[x >> 3] >> (7 - (x & 7)) & 1) ? 255 : 0;
      out.alpha[static_cast<size_t>(y) * out.width + x] = value;
    }
  }
  FT_Done_Glyph(glyph);
  return true;
}

// "Over" of a colour layer onto straight-alpha RGBA floats.
void over(float *pixel, float red, float green, float blue, float alpha) {
  // Example: a layer of alpha 0.5 over a pixel of alpha 0.5 gives below 0.25 and total 0.75, with
  // the colours weighted 0.5 to 0.25.
  float below = pixel[3] * (1 - alpha);
  float total = alpha + below;
  if (total <= 0) return;
  pixel[0] = (red * alpha + pixel[0] * below) / total;
  pixel[1] = (green * alpha + pixel[1] * below) / total;
  pixel[2] = (blue * alpha + pixel[2] * below) / total;
  pixel[3] = total;
}

// State shared by every glyph of one renderFont call; stroker is set only when an outline is asked
// for, and options refers to the caller's BakeOptions.
struct Renderer {
  FT_Face face;
  FT_Stroker stroker = nullptr;
  const BakeOptions &options;
  int ascender = 0;

  bool render(uint32_t code, FT_UInt index, BakedGlyph &out) {
    // FT_LOAD_NO_BITMAP skips embedded bitmaps so the glyph comes as an outline, which the stroker
    // needs.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return false;
    FT_Glyph glyph;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) return false;
    // The advance is in 26.6 units; adding 32 before the shift rounds, so 608 (9.5 px) becomes 10,
    // and the outline width is added on top.
    int advance = static_cast<int>((face->glyph->advance.x + 32) >> 6) + options.outline;
    Coverage fill, border;
    FT_Glyph copy;
    // toCoverage consumes what it gets, so fill and border each render their own copy and the
    // original is released once below.
    bool ok = FT_Glyph_Copy(glyph, &copy) == 0 && toCoverage(copy, fill);
    if (ok && stroker && FT_Glyph_Copy(glyph, &copy) == 0) {
      // The stroker replaces the copy with its border, or leaves it on failure.
      ok = FT_Glyph_StrokeBorder(&copy, stroker, 0, 1) == 0;
      ok = ok ? toCoverage(copy, border) : (FT_Done_Glyph(copy), false);
    }
    FT_Done_Glyph(glyph);
    if (!ok) return false;
    // Outline glyphs shift right by the outline so their border starts at the pen.
    int shift = options.outline;
    fill.left += shift;
    border.left += shift;

    // The cell: fill, border and shadow, with a transparent pixel all round for filtering.
    int x0 = fill.left, y0 = fill.top, x1 = fill.left + fill.width, y1 = fill.top + fill.height;
    auto include = [&](int l, int t, int r, int b) {
      if (r <= l || b <= t) return;
      // An empty box is replaced rather than widened, so a blank fill at the origin does not
      // stretch the cell to include (0, 0).
      if (x1 <= x0 || y1 <= y0) {
        x0 = l, y0 = t, x1 = r, y1 = b;
        return;
      }
      x0 = std::min(x0, l), y0 = std::min(y0, t), x1 = std::max(x1, r), y1 = std::max(y1, b);
    };
    include(border.left, border.top, border.left + border.width, border.top + border.height);
    // The shadow box is the fill and border box moved by the offset, so the cell also covers where
    // the shadow falls.
    if (options.shadow) include(x0 + options.shadowX, y0 + options.shadowY, x1 + options.shadowX, y1 + options.shadowY);
    if (x1 <= x0 || y1 <= y0) x0 = x1 = y0 = y1 = 0;  // a blank glyph such as the space
    x0 -= 1, y0 -= 1, x1 += 1, y1 += 1;

    out.code = code;
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.offsetX = x0;
    // Measured from the top of the line: with ascender 12 and y0 of -10, offsetY is 2.
    out.offsetY = ascender + y0;
    // Stored relative to the cell's left edge: an advance of 10 with x0 of -1 gives 11.
    out.advance = advance - out.offsetX;
    std::vector<float> canvas(static_cast<size_t>(out.width) * out.height * 4, 0.0f);
    for (int y = y0; y < y1; y++) {
      for (int x = x0; x < x1; x++) {
        float *pixel = &canvas[(static_cast<size_t>(y - y0) * out.width + (x - x0)) * 4];
        if (options.shadow) {
          int sx = x - options.shadowX, sy = y - options.shadowY;
          // A shadow pixel at (x, y) copies the glyph's coverage at (x - dx, y - dy), border
          // included; the black border and then the white fill go over it.
          float a = std::max(fill.at(sx, sy), border.at(sx, sy)) / 255.0f;
          over(pixel, 0, 0, 0, a * kShadowStrength);
        }
        over(pixel, 0, 0, 0, border.at(x, y) / 255.0f);
        over(pixel, 1, 1, 1, fill.at(x, y) / 255.0f);
      }
    }
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    for (size_t i = 0; i < out.pixels.size(); i++) {
      // Red lands in the low byte and alpha in the high byte, each rounded from 0..1 to 0..255.
      auto byte = [&](int channel) { return static_cast<uint32_t>(std::lround(canvas[i * 4 + channel] * 255)); };
      uint32_t alpha = byte(3);
      // Clear pixels keep the colour of the fill, so filtering does not darken edges.
      out.pixels[i] = alpha == 0 ? clearPixel(options) : byte(0) | byte(1) << 8 | byte(2) << 16 | alpha << 24;
    }
    return true;
  }
};

}  // namespace

// Loads the face, renders each requested character and collects kerning; the FreeType objects are
// released before returning whether setup succeeded or not.
bool renderFont(const std::string &fontPath, const std::vector<uint32_t> &characters, const BakeOptions &options,
                BakedFont &out, std::string &problem) {
  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) {
    problem = "FreeType could not start";
    return false;
  }
  FT_Face face;
  if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) {
    problem = "cannot open " + fontPath + " as a font";
    FT_Done_FreeType(library);
    return false;
  }
  bool ok = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(options.size)) == 0;
  if (!ok) problem = "the font has no size " + std::to_string(options.size);
  Renderer renderer{face, nullptr, options};
  if (ok && options.outline > 0) {
    ok = FT_Stroker_New(library, &renderer.stroker) == 0;
    // The radius is in 26.6 units, so outline * 64 strokes outline pixels wide, with round caps
    // and joins.
    if (ok) FT_Stroker_Set(renderer.stroker, options.outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
  }
  if (ok) {
    out.family = std::string(face->family_name ? face->family_name : "") + " " + (face->style_name ? face->style_name : "");
    renderer.ascender = static_cast<int>((face->size->metrics.ascender + 32) >> 6);
    // Room for the outline on both sides and a downward shadow; an upward shadow adds nothing.
    // Example: 18 + 2 * 2 + 3 = 25.
    out.lineHeight = static_cast<int>((face->size->metrics.height + 32) >> 6) + 2 * options.outline +
                     (options.shadow ? std::max(0, options.shadowY) : 0);
    std::vector<std::pair<uint32_t, FT_UInt>> indices;
    for (uint32_t code : characters) {
      FT_UInt index = FT_Get_Char_Index(face, code);
      BakedGlyph glyph;
      // Index 0 means the font has no glyph; those and glyphs that fail to render are both counted
      // as missing.
      if (index == 0 || !renderer.render(code, index, glyph)) {
        out.missing++;
        continue;
      }
      out.glyphs.push_back(std::move(glyph));
      indices.emplace_back(code, index);
    }
    // Every ordered pair of rendered glyphs is queried, n * n calls; unfitted 26.6 amounts are
    // rounded to whole pixels and zero pairs are dropped.
    if (FT_HAS_KERNING(face)) {
      for (const auto &left : indices) {
        for (const auto &right : indices) {
          FT_Vector delta;
          if (FT_Get_Kerning(face, left.second, right.second, FT_KERNING_UNFITTED, &delta) != 0) continue;
          int amount = static_cast<int>(std::lround(delta.x / 64.0));
          if (amount != 0) out.kerning.push_back({left.first, right.first, amount});
        }
      }
    }
  }
  if (renderer.stroker) FT_Stroker_Done(renderer.stroker);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  // Sorting makes the output order independent of the order of the requested characters.
  std::sort(out.glyphs.begin(), out.glyphs.end(), [](const BakedGlyph &a, const BakedGlyph &b) { return a.code < b.code; });
  std::sort(out.kerning.begin(), out.kerning.end(), [](const KerningPair &a, const KerningPair &b) {
    return a.left != b.left ? a.left < b.left : a.right < b.right;
  });
  return ok;
}
