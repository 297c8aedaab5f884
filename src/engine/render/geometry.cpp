// Quad geometry: region corners, flips, pivot transforms and packed colours.
#include "engine/render/geometry.h"

#include <cmath>

static constexpr float kDegreesToRadians = 0.017453292f;

void regionQuad(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                float dy2, bool flipX, bool flipY, float texWidth, float texHeight,
                KQuadCorners *quad) {
  // Flips exchange the destination edges rather than the texture coordinates, so the texture is
  // mirrored across the same rectangle.
  float left = flipX ? dx2 : dx1, right = flipX ? dx1 : dx2;
  float top = flipY ? dy2 : dy1, bottom = flipY ? dy1 : dy2;
  // Dividing by the texture size maps source pixels to 0..1; sx2=64 on a 128-wide texture gives
  // u2=0.5.
  float u1 = sx1 / texWidth, u2 = sx2 / texWidth;
  float v1 = sy1 / texHeight, v2 = sy2 / texHeight;
  *quad = {{left, right, right, left}, {top, top, bottom, bottom}, {u1, u2, u2, u1},
           {v1, v1, v2, v2}};
}

KAffine2D pivotTransform(float px, float py, float angle, float zoom) {
  float radians = angle * kDegreesToRadians;
  float cosine = std::cos(radians) * zoom, sine = std::sin(radians) * zoom;
  KAffine2D t;
  t.a = cosine;
  t.b = -sine;
  t.c = sine;
  t.d = cosine;
  // This translation keeps the pivot fixed: applying t to (px, py) returns (px, py).
  t.tx = px - t.a * px - t.c * py;
  t.ty = py - t.b * px - t.d * py;
  return t;
}

KAffine2D combine(const KAffine2D &first, const KAffine2D &second) {
  KAffine2D r;
  // r maps a point p to second(first(p)). For example, the x coefficient second.a*first.a +
  // second.c*first.b comes from substituting first's x and y into second.
  r.a = second.a * first.a + second.c * first.b;
  r.b = second.b * first.a + second.d * first.b;
  r.c = second.a * first.c + second.c * first.d;
  r.d = second.b * first.c + second.d * first.d;
  r.tx = second.a * first.tx + second.c * first.ty + second.tx;
  r.ty = second.b * first.tx + second.d * first.ty + second.ty;
  return r;
}

void applyTransform(const KAffine2D &t, float *x, float *y) {
  float nx = t.a * *x + t.c * *y + t.tx;
  float ny = t.b * *x + t.d * *y + t.ty;
  *x = nx;
  *y = ny;
}

void transformQuad(const KAffine2D &transform, KQuadCorners *quad) {
  for (int i = 0; i < 4; i++) applyTransform(transform, &quad->x[i], &quad->y[i]);
}

// The columns are (a,b,0), (c,d,0) and (tx,ty,1), so multiplying (x,y,1) gives the same result as
// applyTransform.
void toMatrix3(const KAffine2D &t, float out[9]) {
  out[0] = t.a;
  out[1] = t.b;
  out[2] = 0;
  out[3] = t.c;
  out[4] = t.d;
  out[5] = 0;
  out[6] = t.tx;
  out[7] = t.ty;
  out[8] = 1;
}

float clampUnit(float value) {
  // Zero and negative values also return 0 here.
  if (!(value > 0.0f)) return 0.0f;  // NaN reads as 0
  return value < 1.0f ? value : 1.0f;
}

uint32_t packColour(float red, float green, float blue, float alpha) {
  // The cast truncates, so 1.0 gives 255 and 0.5 gives 127.
  auto channel = [](float value) { return static_cast<uint32_t>(clampUnit(value) * 255.0f); };
  return channel(alpha) << 24 | channel(red) << 16 | channel(green) << 8 | channel(blue);
}
