// Quad geometry shared by pictures and batches: corners, flips, pivot transforms, colours.
#pragma once

#include <cstdint>

// Corners in order: top-left, top-right, bottom-right, bottom-left of the destination before flips.
struct KQuadCorners {
  float x[4];
  float y[4];
  float u[4];
  float v[4];
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct KAffine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

// The source region (picture pixels) onto the destination rectangle. flipX exchanges the
// destination's left and right x (texture coordinates stay), flipY its top and bottom.
void regionQuad(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                float dy2, bool flipX, bool flipY, float texWidth, float texHeight,
                KQuadCorners *quad);

// Zoom by zoom and turn by angle degrees (counter-clockwise on screen, y down) about (px, py).
KAffine2D pivotTransform(float px, float py, float angle, float zoom);
// first, then second.
KAffine2D combine(const KAffine2D &first, const KAffine2D &second);
void applyTransform(const KAffine2D &transform, float *x, float *y);
void transformQuad(const KAffine2D &transform, KQuadCorners *quad);
// Column-major 3x3 matrix for the shader.
void toMatrix3(const KAffine2D &transform, float out[9]);

// 0xAARRGGBB from channels in 0..1 (clamped), each scaled to 0..255.
uint32_t packColour(float red, float green, float blue, float alpha);
float clampUnit(float value);
