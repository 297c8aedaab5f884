// KText: a bitmap font (a glyph table and up to eight texture pages) with measuring, drawing,
// wrapped blocks, hit testing and text on a quadrilateral.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/text_face.h"
#include "text/glyph_table.h"

class KGraphic;
class KBatch;

// Options of drawOnQuad.
constexpr uint32_t K_TEXT_QUAD_SQUARE = 1;   // square cells of the font height
constexpr uint32_t K_TEXT_QUAD_CENTRED = 2;  // centred along the width
constexpr uint32_t K_TEXT_QUAD_WRAP = 4;     // wrapped at spaces into lines down the quad

class KText : public KTextFace {
 public:
  KText();
  ~KText() override;
  KText(const KText &) = delete;
  KText &operator=(const KText &) = delete;

  // The glyph table, then page 0 from firstPage and page k from the same name with the
  // number before the extension increased by k. True when the table and every page loaded.
  bool loadFont(const char *tablePath, const char *firstPage);
  // True, with the counts of the header, when the table was read.
  bool loadGlyphTable(const char *path, int32_t *pageCount = nullptr, int32_t *glyphCount = nullptr);
  // A table held by the caller (closed by a code-0 record), not freed by the font.
  void setGlyphTable(const KTextGlyph *table);
  // A page made elsewhere; an owned page is destroyed with the font.
  void setPage(int32_t page, KGraphic *picture, bool owned);
  KGraphic *getPage(int32_t page) const;
  void setPageYOffset(int32_t page, float offset);
  void setPageAdvanceExtra(int32_t page, float extra);

  // The path of page k for first page path: "font_3_0.tga" gives "font_3_2.tga" for k = 2; a
  // name without digits before the extension counts as 1.
  static void pagePath(const char *firstPage, int32_t page, char *out, int32_t size);
  // The sprite batch that every font draws through (made with the first page).
  static KBatch *batch();
  // Draws through another batch instead (tests, tools); null goes back to the shared one.
  static void useBatch(KBatch *batch);
  // The glyph at code, or null.
  const KTextGlyph *findGlyph(uint32_t code) const;
  // Kerning pairs (sorted by left, then right code); a glyph table read from a file brings
  // its own. Pairs move the pen between two characters that both have glyphs; they apply
  // while kerning is on (the default).
  void setKerningPairs(std::vector<KTextKerning> pairs);
  void setKerning(bool on) { kerningOn_ = on; }
  float kerning(uint32_t left, uint32_t right) const;

  int32_t getEncoding() override;
  bool hasGlyphLinear(uint32_t code) override;
  int32_t getHeight() override;
  float measureWidth(const void *text, float spacing = 0, float scale = 1, int32_t encoding = -1) override;
  float measurePrefixWidth(const void *text, int32_t n, float spacing = 0, float scale = 1) override;
  float charAdvance(uint32_t code, float spacing = 0) override;
  float charOffsetX(uint32_t code) override;
  void setColour(float red, float green, float blue, float alpha) override;
  void setColour(const float rgba[4]) override;
  void setAlpha(float alpha) override;
  void setBlendMode(int32_t mode) override;

  void drawNumber(long number, int32_t x, int32_t y, float spacing = 0) override;
  void drawLine(const void *text, int32_t x, int32_t y, float spacing = 0, int32_t encoding = -1) override;
  void drawNumberRight(long number, int32_t rightX, int32_t y, float spacing = 0) override;
  void drawLineRight(const void *text, int32_t rightX, int32_t y, float spacing = 0) override;
  void drawNumberCentred(long number, int32_t x1, int32_t x2, int32_t y, float spacing = 0) override;
  void drawLineCentred(const void *text, int32_t x1, int32_t x2, int32_t y, float spacing = 0) override;
  void drawLineClipped(const void *text, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t offsetX,
                       int32_t offsetY, float spacing, int32_t cursorIndex, KTextCursorCallback callback,
                       void *data, int32_t encoding = -1) override;
  bool charBounds(const void *text, int32_t x, int32_t y, int32_t offsetX, float spacing, int32_t n,
                  int32_t *left, int32_t *right, int32_t encoding = -1) override;
  int32_t charIndexAt(const void *text, int32_t x, int32_t y, int32_t offsetX, float spacing, int32_t pointX,
                      bool clamp, int32_t encoding = -1) override;

  void drawNumberScaled(long number, float x, float y, float spacing = 0, float zoom = 1) override;
  void drawLineScaled(const void *text, float x, float y, float spacing = 0, float zoom = 1,
                      int32_t encoding = -1) override;
  void drawNumberScaledRight(long number, float rightX, float y, float spacing = 0) override;
  void drawLineScaledRight(const void *text, float rightX, float y, float spacing = 0) override;
  void drawNumberScaledCentred(long number, float x1, float x2, float y, float spacing = 0) override;
  void drawLineScaledCentred(const void *text, float x1, float x2, float y, float spacing = 0) override;
  void drawLineClipped(const void *text, float x1, float y1, float x2, float y2, float offsetX, float offsetY,
                       float spacing, int32_t cursorIndex, KTextCursorCallback callback, void *data,
                       int32_t encoding = -1) override;
  bool charBounds(const void *text, float x, float y, float offsetX, float spacing, int32_t n, float *left,
                  float *right, int32_t encoding = -1) override;
  int32_t charIndexAt(const void *text, float x, float y, float offsetX, float spacing, float pointX, bool clamp,
                      int32_t encoding = -1) override;

  bool hasGlyph(uint32_t code) override;
  float getLineSpacing() override { return lineSpacing_; }
  void setLineSpacing(float spacing) override { lineSpacing_ = spacing; }
  void setSpaceExtra(float extra) override { spaceExtra_ = extra; }

  float drawBlock(const void *text, int32_t limit, int32_t x1, int32_t x2, int32_t y, int32_t style,
                  float spacing = 0, int32_t lineHeight = -1) override;
  float drawBlock(const void *text, int32_t limit, float x1, float x2, float y, int32_t style, float spacing = 0,
                  float lineHeight = -1) override;
  float measureBlockWidth(const void *text, int32_t limit, int32_t x1, int32_t x2, int32_t y, int32_t style,
                          float spacing = 0, int32_t lineHeight = -1) override;
  float measureBlockHeight(const void *text, int32_t limit, int32_t x1, int32_t x2, int32_t y, int32_t style,
                           float spacing = 0, int32_t lineHeight = -1) override;
  // A block laid out at zoom: wrapped at (x2 - x1) / zoom in the font's pixels and drawn that
  // much smaller (or larger), lines zoom × the line height apart. Returns the bottom.
  float drawBlockZoomed(const void *text, int32_t limit, float x1, float x2, float y, int32_t style, float zoom);
  // The widest line and the height of that block, wrapped within width screen pixels.
  void measureBlockZoomed(const void *text, float width, int32_t style, float zoom, float *blockWidth,
                          float *blockHeight);
  void drawBlockClipped(const void *text, float x1, float y1, float x2, float y2, int32_t style, float offsetX,
                        float offsetY, float spacing, float lineHeight, int32_t cursorIndex,
                        KTextCursorCallback callback, void *data) override;
  void blockCharBounds(const void *text, float x1, float y1, float x2, float y2, int32_t style, float offsetX,
                       float offsetY, float spacing, float lineHeight, int32_t index, bool *found, float *left,
                       float *top, float *right, float *bottom) override;
  int32_t blockCharIndexAt(const void *text, float x1, float y1, float x2, float y2, int32_t style,
                           float offsetX, float offsetY, float spacing, float lineHeight, float pointX,
                           float pointY) override;

  // The text along the top and bottom edges of the quadrilateral p0 (top-left), p1, p2, p3
  // (bottom-left); flags are K_TEXT_QUAD_*.
  void drawOnQuad(const void *text, float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                  float y3, float spacing, int32_t encoding, uint32_t flags);

  float getSpaceExtra() const { return spaceExtra_; }
  float getAlpha() const { return alpha_; }
  int32_t getBlendMode() const { return blendMode_; }

 private:
  // A glyph as drawn with the current switches.
  struct Placed {
    const KTextGlyph *glyph;
    int32_t page;      // 0 when the glyph metrics are off
    float offsetX;     // 0 when the glyph metrics are off
    float offsetY;     // likewise, plus the page's y offset
    float advance;     // advance plus the page's advance extra
  };
  bool place(uint32_t code, Placed &out) const;
  // The pair adjustment between the glyph before and the character code.
  float kernAfter(const KTextGlyph *before, uint32_t code) const;
  void indexKerning();
  // Begins the batch with the page when it differs from the page in use (-1 for none).
  void usePage(int32_t page, int32_t &inUse);
  void buildBlockIndex();
  bool loadPage(int32_t page, const char *path);
  void drawLineFrom(const void *text, float x, float y, float spacing, float zoom, int32_t encoding,
                    bool roundPen);
  void drawLineBackwards(const void *text, float rightX, float y, float spacing, bool floorPen);
  struct Layout;
  float layoutBlock(Layout &layout);
  void layoutLine(Layout &layout, const uint32_t *line, int32_t length, float x, float y, float spacing,
                  int32_t first);
  struct LineWalk;

  bool tableOwned_ = false;
  const KTextGlyph *table_ = nullptr;
  std::vector<KTextGlyph> ownedTable_;
  int32_t blockCount_ = 0;
  std::vector<int32_t> blockKeys_;
  std::vector<std::unique_ptr<int32_t[]>> blockTables_;
  std::vector<KTextKerning> kerning_;
  std::vector<int32_t> kerningRanges_;  // per glyph index: first and end pair with it on the left
  bool kerningOn_ = true;
  float alpha_ = 1;
  int32_t blendMode_ = 1;
  float colour_[4] = {1, 1, 1, 1};
  float spaceExtra_ = 0;
  float lineSpacing_ = 0;
  KGraphic *pages_[kTextMaxPages] = {};
  bool pageOwned_[kTextMaxPages] = {};
  float pageYOffset_[kTextMaxPages] = {};
  float pageAdvanceExtra_[kTextMaxPages] = {};
};
