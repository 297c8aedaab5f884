// Drawing pictures: regions (plain, rotated, blended, stretched, masked) and untextured shapes.
#include "engine/render/graphic_gl.h"

using render_gl::device;
using render_gl::Vertex;

// Binds this picture's texture with its filter and wrap, turns blending on or off with the
// picture's blend factors, and passes the world transform to setWorld. It returns false without
// changing any state when there is no texture or the device is not ready, so callers must test the
// result before drawing.
bool KGraphicGL::bindForDraw(bool blended, const KAffine2D *world) {
  if (!texture_ || !device().ready) return false;
  render_gl::bindTexture(texture_, filter_, wrap_);
  render_gl::setBlending(blended, blend_.source, blend_.destination);
  render_gl::setWorld(world);
  return true;
}

void KGraphicGL::drawTextured(const KQuadCorners &quad, bool blended, float alphaScale,
                              const KAffine2D *world) {
  // This test runs before the mode and view are switched, so a picture with no texture, or a
  // device that is not ready, leaves the shader mode and view as they were. bindForDraw repeats
  // the same test.
  if (!texture_ || !device().ready) return;
  render_gl::useMode(render_gl::kModeTexture);
  render_gl::useView(render_gl::kViewLogical);
  if (!bindForDraw(blended, world)) return;
  // All four corners get one colour: the picture's colour with its alpha multiplied by alphaScale.
  uint32_t colour = vertexColour(alphaScale);
  Vertex vertices[4];
  // The corners keep the quad's order. In a triangle fan, corner 0 is shared by both triangles, so
  // the corners must run around the quad and not across it. The two trailing zeros are mask
  // coordinates, which texture mode does not use.
  for (int i = 0; i < 4; i++)
    vertices[i] = {quad.x[i], quad.y[i], colour, quad.u[i], quad.v[i], 0, 0};
  render_gl::drawStream(GL_TRIANGLE_FAN, vertices, 4);
}

// A region of size (sx2 - sx1) x (sy2 - sy1) at (dx, dy), turned and zoomed about its pivot.
static KQuadCorners placedRegion(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                 bool flipX, bool flipY, float texWidth, float texHeight) {
  // The destination keeps the source size: source x from 10 to 42 with dx 100 gives destination x
  // from 100 to 132. regionQuad turns the source corners into texture coordinates using the
  // texture size and applies the flips.
  KQuadCorners quad;
  regionQuad(sx1, sy1, sx2, sy2, dx, dy, dx + (sx2 - sx1), dy + (sy2 - sy1), flipX, flipY,
             texWidth, texHeight, &quad);
  return quad;
}

// The pivot is the centre of the placed region, moved by (centreX, centreY). For the region above,
// the x pivot is 100 + 32 / 2 + centreX, which is 116 when centreX is 0. pivotTransform builds the
// rotation by angle and the scale by zoom about that point.
static KAffine2D regionPivot(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                             float angle, float zoom, float centreX, float centreY) {
  return pivotTransform(dx + (sx2 - sx1) / 2 + centreX, dy + (sy2 - sy1) / 2 + centreY, angle,
                        zoom);
}

// Draws unblended and unrotated, at the source size, with the full alpha scale.
void KGraphicGL::drawRegionF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                             bool flipX, bool flipY) {
  drawTextured(placedRegion(sx1, sy1, sx2, sy2, dx, dy, flipX, flipY, textureWidth_,
                            textureHeight_),
               false, 1, nullptr);
}

void KGraphicGL::drawRegionFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                               float angle, float zoom, bool flipX, bool flipY, float centreX,
                               float centreY) {
  // A zoom of zero or less draws nothing, so the region is never collapsed or mirrored.
  if (zoom <= 0) return;
  KAffine2D world = regionPivot(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, centreX, centreY);
  drawTextured(placedRegion(sx1, sy1, sx2, sy2, dx, dy, flipX, flipY, textureWidth_,
                            textureHeight_),
               false, 1, &world);
}

// Places the region as drawRegionF does, but with blending on.
void KGraphicGL::drawRegionBlendedF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                    bool flipX, bool flipY) {
  drawTextured(placedRegion(sx1, sy1, sx2, sy2, dx, dy, flipX, flipY, textureWidth_,
                            textureHeight_),
               true, 1, nullptr);
}

void KGraphicGL::drawRegionBlendedFxF(float sx1, float sy1, float sx2, float sy2, float dx,
                                      float dy, float angle, float zoom, float alpha, bool flipX,
                                      bool flipY, float centreX, float centreY) {
  // Nothing is drawn when alpha is zero or less or when the zoom would shrink the region to
  // nothing.
  if (zoom <= 0 || alpha <= 0) return;
  KAffine2D world = regionPivot(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, centreX, centreY);
  drawTextured(placedRegion(sx1, sy1, sx2, sy2, dx, dy, flipX, flipY, textureWidth_,
                            textureHeight_),
               true, alpha, &world);
}

// The int16_t-position variants forward to the float ones, and every int16_t value converts to
// float exactly.
void KGraphicGL::drawRegion(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy,
                            bool flipX, bool flipY) {
  drawRegionF(sx1, sy1, sx2, sy2, dx, dy, flipX, flipY);
}

void KGraphicGL::drawRegionFx(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy,
                              float angle, float zoom, bool flipX, bool flipY, float centreX,
                              float centreY) {
  drawRegionFxF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, flipX, flipY, centreX, centreY);
}

void KGraphicGL::drawRegionBlended(float sx1, float sy1, float sx2, float sy2, int16_t dx,
                                   int16_t dy, bool flipX, bool flipY) {
  drawRegionBlendedF(sx1, sy1, sx2, sy2, dx, dy, flipX, flipY);
}

void KGraphicGL::drawRegionBlendedFx(float sx1, float sy1, float sx2, float sy2, int16_t dx,
                                     int16_t dy, float angle, float zoom, float alpha, bool flipX,
                                     bool flipY, float centreX, float centreY) {
  drawRegionBlendedFxF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flipX, flipY, centreX,
                       centreY);
}

// Each of the four destination corners takes its own source point, so the region can be sheared or
// warped. Source points are in pixels and are divided by the texture size: with a 256-wide
// texture, sx1 = 128 gives u = 0.5. No flips apply, and the draw is always blended.
void KGraphicGL::drawRegionToQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                  float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                                  float dx3, float dy3, float dx4, float dy4) {
  // With a texture width of zero or less the divisions below would be meaningless, so nothing is
  // drawn.
  if (textureWidth_ <= 0) return;
  float tw = textureWidth_, th = textureHeight_;
  KQuadCorners quad = {{dx1, dx2, dx3, dx4},
                       {dy1, dy2, dy3, dy4},
                       {sx1 / tw, sx2 / tw, sx3 / tw, sx4 / tw},
                       {sy1 / th, sy2 / th, sy3 / th, sy4 / th}};
  drawTextured(quad, true, 1, nullptr);
}

// The source region is stretched to the rectangle (dx1, dy1)-(dx2, dy2), then rotated by angle,
// with no zoom, about the rectangle's centre moved by (centreX, centreY). For example, dx1 = 0 and
// dx2 = 200 put the x pivot at 100 + centreX.
void KGraphicGL::drawRegionStretchedFx(float sx1, float sy1, float sx2, float sy2, float dx1,
                                       float dy1, float dx2, float dy2, float alpha, float angle,
                                       bool flipX, bool flipY, float centreX, float centreY) {
  if (alpha <= 0) return;
  KQuadCorners quad;
  regionQuad(sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2, flipX, flipY, textureWidth_, textureHeight_,
             &quad);
  KAffine2D world =
      pivotTransform((dx1 + dx2) / 2 + centreX, (dy1 + dy2) / 2 + centreY, angle, 1);
  drawTextured(quad, true, alpha, &world);
}

// The mask is read as a KGraphicGL. A null mask, or either picture lacking a texture, draws
// nothing.
void KGraphicGL::drawRegionMasked(float sx1, float sy1, float sx2, float sy2, KGraphic *mask,
                                  float mx1, float my1, float mx2, float my2, float dx1, float dy1,
                                  float dx2, float dy2, bool flipX, bool flipY) {
  auto *maskGL = static_cast<KGraphicGL *>(mask);
  if (!maskGL || !maskGL->texture_ || !texture_ || !device().ready) return;
  render_gl::useMode(render_gl::kModeMasked);
  render_gl::useView(render_gl::kViewLogical);
  if (!bindForDraw(true, nullptr)) return;
  render_gl::Device &d = device();
  // The mask goes on texture unit 1, with its own filter and wrap set on sampler 1. Unit 0 is made
  // active again afterwards, so later texture binds land on the picture's unit.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, maskGL->texture_);
  // Only K_FILTER_LINEAR maps to GL_LINEAR; every other filter value samples the mask with nearest
  // filtering.
  GLint filter = maskGL->filter_ == K_FILTER_LINEAR ? GL_LINEAR : GL_NEAREST;
  glSamplerParameteri(d.samplers[1], GL_TEXTURE_MIN_FILTER, filter);
  glSamplerParameteri(d.samplers[1], GL_TEXTURE_MAG_FILTER, filter);
  glSamplerParameteri(d.samplers[1], GL_TEXTURE_WRAP_S, render_gl::glWrapMode(maskGL->wrap_));
  glSamplerParameteri(d.samplers[1], GL_TEXTURE_WRAP_T, render_gl::glWrapMode(maskGL->wrap_));
  glActiveTexture(GL_TEXTURE0);
  KQuadCorners quad, maskQuad;
  // Both quads share the destination corners and the flips, so the mask follows the picture on
  // screen. Only their source rectangles and texture sizes differ.
  regionQuad(sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2, flipX, flipY, textureWidth_, textureHeight_,
             &quad);
  regionQuad(mx1, my1, mx2, my2, dx1, dy1, dx2, dy2, flipX, flipY, maskGL->textureWidth_,
             maskGL->textureHeight_, &maskQuad);
  uint32_t colour = vertexColour(1);
  Vertex vertices[4];
  // The mask's texture coordinates fill the two fields that are zero in plain textured draws.
  for (int i = 0; i < 4; i++)
    vertices[i] = {quad.x[i],  quad.y[i],      colour, quad.u[i],
                   quad.v[i], maskQuad.u[i], maskQuad.v[i]};
  render_gl::drawStream(GL_TRIANGLE_FAN, vertices, 4);
}

// Draws a flat colour with no texture bound, blending always on and no world transform. count must
// not exceed 4, the size of the vertex array; the callers here pass 1, 2 or 4.
void KGraphicGL::drawUntextured(GLenum primitive, const float *xy, int32_t count, float red,
                                float green, float blue, float alpha) {
  if (!device().ready) return;
  render_gl::useMode(render_gl::kModeColour);
  render_gl::useView(render_gl::kViewLogical);
  // Binding texture 0 leaves no texture on the unit for colour mode.
  render_gl::bindTexture(0, filter_, wrap_);
  render_gl::setBlending(true, blend_.source, blend_.destination);
  render_gl::setWorld(nullptr);
  uint32_t colour = packColour(red, green, blue, alpha);
  Vertex vertices[4];
  for (int32_t i = 0; i < count; i++) vertices[i] = {xy[2 * i], xy[2 * i + 1], colour, 0, 0, 0, 0};
  render_gl::drawStream(primitive, vertices, count);
}

// Points and lines are moved to pixel centres so that (x, y) lights pixel (x, y).
void KGraphicGL::drawPoint(float x, float y, float red, float green, float blue, float alpha) {
  // For example, (3, 4) becomes (3.5, 4.5), the centre of that pixel.
  float xy[2] = {x + 0.5f, y + 0.5f};
  drawUntextured(GL_POINTS, xy, 1, red, green, blue, alpha);
}

void KGraphicGL::drawLine(float x1, float y1, float x2, float y2, float red, float green,
                          float blue, float alpha) {
  float xy[4] = {x1 + 0.5f, y1 + 0.5f, x2 + 0.5f, y2 + 0.5f};
  drawUntextured(GL_LINES, xy, 2, red, green, blue, alpha);
}

void KGraphicGL::fillRect(float x1, float y1, float x2, float y2, float red, float green,
                          float blue, float alpha) {
  // The corners go around the rectangle, (x1, y1), (x2, y1), (x2, y2), (x1, y2), as the triangle
  // fan needs.
  float xy[8] = {x1, y1, x2, y1, x2, y2, x1, y2};
  drawUntextured(GL_TRIANGLE_FAN, xy, 4, red, green, blue, alpha);
}

void KGraphicGL::fillQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                          float y4, float red, float green, float blue, float alpha) {
  // The corners are used in the order given, so the caller must pass them around the quad for the
  // fan to cover it.
  float xy[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
  drawUntextured(GL_TRIANGLE_FAN, xy, 4, red, green, blue, alpha);
}
