// KTextFace: what the interface elements need of a font: measuring, drawing and hit testing
// of lines and wrapped blocks. The bitmap fonts of the text layer implement it, so the
// toolkit draws typed text without depending on the layer above it.
#pragma once

#include <cstdint>

class KTextFace;

// Called around the glyph at the cursor of a clipped line: phase 0 before the glyph is drawn,
// 1 after it, and 2 once at the end of the line. The rectangle is the glyph's visible cell
// (the cursor after the last character has the size of a space).
using KTextCursorCallback = void (*)(KTextFace *font, void *data, int32_t phase, float left,
                                     float top, float right, float bottom);

// Alignment styles of the block operations.
constexpr int32_t K_TEXT_LEFT = 0;
constexpr int32_t K_TEXT_RIGHT = 1;
constexpr int32_t K_TEXT_CENTRED = 2;
constexpr int32_t K_TEXT_JUSTIFIED = 3;            // stretches the spaces of full lines
constexpr int32_t K_TEXT_JUSTIFIED_ANYWHERE = 4;   // breaks between any characters, spreads them
constexpr int32_t K_TEXT_SPREAD_ANYWHERE = 5;      // as 4, keeping spaces at line starts

// Texts are zero-terminated in an encoding of KEncoding; -1 stands for the default encoding.
// Spacing is added to every character's advance. Positions are logical game pixels.
class KTextFace {
 public:
  virtual ~KTextFace() = default;

  virtual int32_t getEncoding() = 0;
  virtual bool hasGlyphLinear(uint32_t code) = 0;
  virtual int32_t getHeight() = 0;
  virtual float measureWidth(const void *text, float spacing = 0, float scale = 1,
                             int32_t encoding = -1) = 0;
  // The first n characters, default encoding.
  virtual float measurePrefixWidth(const void *text, int32_t n, float spacing = 0,
                                   float scale = 1) = 0;
  virtual float charAdvance(uint32_t code, float spacing = 0) = 0;
  virtual float charOffsetX(uint32_t code) = 0;
  virtual void setColour(float red, float green, float blue, float alpha) = 0;
  virtual void setColour(const float rgba[4]) = 0;
  virtual void setAlpha(float alpha) = 0;
  virtual void setBlendMode(int32_t mode) = 0;

  // Integer positions; the numbers are written with "%ld".
  virtual void drawNumber(long number, int32_t x, int32_t y, float spacing = 0) = 0;
  virtual void drawLine(const void *text, int32_t x, int32_t y, float spacing = 0,
                        int32_t encoding = -1) = 0;
  virtual void drawNumberRight(long number, int32_t rightX, int32_t y, float spacing = 0) = 0;
  virtual void drawLineRight(const void *text, int32_t rightX, int32_t y, float spacing = 0) = 0;
  virtual void drawNumberCentred(long number, int32_t x1, int32_t x2, int32_t y,
                                 float spacing = 0) = 0;
  virtual void drawLineCentred(const void *text, int32_t x1, int32_t x2, int32_t y,
                               float spacing = 0) = 0;
  virtual void drawLineClipped(const void *text, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                               int32_t offsetX, int32_t offsetY, float spacing,
                               int32_t cursorIndex, KTextCursorCallback callback, void *data,
                               int32_t encoding = -1) = 0;
  virtual bool charBounds(const void *text, int32_t x, int32_t y, int32_t offsetX, float spacing,
                          int32_t n, int32_t *left, int32_t *right, int32_t encoding = -1) = 0;
  virtual int32_t charIndexAt(const void *text, int32_t x, int32_t y, int32_t offsetX,
                              float spacing, int32_t pointX, bool clamp,
                              int32_t encoding = -1) = 0;

  // Float positions.
  virtual void drawNumberScaled(long number, float x, float y, float spacing = 0,
                                float zoom = 1) = 0;
  virtual void drawLineScaled(const void *text, float x, float y, float spacing = 0,
                              float zoom = 1, int32_t encoding = -1) = 0;
  virtual void drawNumberScaledRight(long number, float rightX, float y, float spacing = 0) = 0;
  virtual void drawLineScaledRight(const void *text, float rightX, float y,
                                   float spacing = 0) = 0;
  virtual void drawNumberScaledCentred(long number, float x1, float x2, float y,
                                       float spacing = 0) = 0;
  virtual void drawLineScaledCentred(const void *text, float x1, float x2, float y,
                                     float spacing = 0) = 0;
  virtual void drawLineClipped(const void *text, float x1, float y1, float x2, float y2,
                               float offsetX, float offsetY, float spacing, int32_t cursorIndex,
                               KTextCursorCallback callback, void *data,
                               int32_t encoding = -1) = 0;
  virtual bool charBounds(const void *text, float x, float y, float offsetX, float spacing,
                          int32_t n, float *left, float *right, int32_t encoding = -1) = 0;
  virtual int32_t charIndexAt(const void *text, float x, float y, float offsetX, float spacing,
                              float pointX, bool clamp, int32_t encoding = -1) = 0;

  virtual bool hasGlyph(uint32_t code) = 0;
  virtual float getLineSpacing() = 0;
  virtual void setLineSpacing(float spacing) = 0;
  virtual void setSpaceExtra(float extra) = 0;

  // Blocks: paragraphs split at line feeds, wrapped between x1 and x2 from y down, in the
  // default encoding. A character limit of -1 draws everything, n the first n characters. A
  // line height below 0 is the font height. The draw and measure-height operations return
  // the y below the last line; measureBlockWidth the widest line.
  virtual float drawBlock(const void *text, int32_t limit, int32_t x1, int32_t x2, int32_t y,
                          int32_t style, float spacing = 0, int32_t lineHeight = -1) = 0;
  virtual float drawBlock(const void *text, int32_t limit, float x1, float x2, float y,
                          int32_t style, float spacing = 0, float lineHeight = -1) = 0;
  virtual float measureBlockWidth(const void *text, int32_t limit, int32_t x1, int32_t x2,
                                  int32_t y, int32_t style, float spacing = 0,
                                  int32_t lineHeight = -1) = 0;
  // The block's height: lines times the line height plus the gaps between them.
  virtual float measureBlockHeight(const void *text, int32_t limit, int32_t x1, int32_t x2,
                                   int32_t y, int32_t style, float spacing = 0,
                                   int32_t lineHeight = -1) = 0;
  // A block inside the rectangle (x1, y1)-(x2, y2), shifted by the offsets and cut to it;
  // the cursor index counts characters over the whole text (line feeds included).
  virtual void drawBlockClipped(const void *text, float x1, float y1, float x2, float y2,
                                int32_t style, float offsetX, float offsetY, float spacing,
                                float lineHeight, int32_t cursorIndex,
                                KTextCursorCallback callback, void *data) = 0;
  // The cell of character index in a clipped block: left and right absolute, top and bottom
  // from the block's top.
  virtual void blockCharBounds(const void *text, float x1, float y1, float x2, float y2,
                               int32_t style, float offsetX, float offsetY, float spacing,
                               float lineHeight, int32_t index, bool *found, float *left,
                               float *top, float *right, float *bottom) = 0;
  // The character index at the point (x absolute, y from the block's top), or -1.
  virtual int32_t blockCharIndexAt(const void *text, float x1, float y1, float x2, float y2,
                                   int32_t style, float offsetX, float offsetY, float spacing,
                                   float lineHeight, float pointX, float pointY) = 0;
};
