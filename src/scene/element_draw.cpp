// Element pictures: frame selection, the quad with its crop pairs, the wave strips, the
// hover picture, and the particles that replace the picture of particle elements.
#include "scene/element_draw.h"

#include <algorithm>

#include "core/numbers.h"
#include "engine/render/batch.h"
#include "engine/render/graphic.h"
#include "media/sprite_batch.h"
#include "media/texture.h"
#include "scene/element.h"
#include "scene/element_particles.h"
#include "scene/element_video.h"
#include "scene/image_frame.h"
#include "scene/scene.h"
#include "scene/scene_records.h"

namespace {

constexpr float kMinimumAlpha = 0.001f;
constexpr float kGlowAlpha = 0.1f;
constexpr int32_t kAdditive = 2;

// A quad: destination corners (top-left, top-right, bottom-right, bottom-left) and the
// source rectangle.
struct Quad {
  float xs[4], ys[4];
  float u0, v0, u1, v1;
};

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Moves the corners of two opposite edges (from first to second corner of each) to the
// fractions a and b along them.
void cutEdges(Quad &q, float a, float b, int edge0From, int edge0To, int edge1From, int edge1To) {
  const float x0 = q.xs[edge0From], y0 = q.ys[edge0From], x1 = q.xs[edge0To], y1 = q.ys[edge0To];
  const float x2 = q.xs[edge1From], y2 = q.ys[edge1From], x3 = q.xs[edge1To], y3 = q.ys[edge1To];
  q.xs[edge0From] = lerp(x0, x1, a), q.ys[edge0From] = lerp(y0, y1, a);
  q.xs[edge0To] = lerp(x0, x1, b), q.ys[edge0To] = lerp(y0, y1, b);
  q.xs[edge1From] = lerp(x2, x3, a), q.ys[edge1From] = lerp(y2, y3, a);
  q.xs[edge1To] = lerp(x2, x3, b), q.ys[edge1To] = lerp(y2, y3, b);
}

// Crop pairs cut the quad along its edges and the source range alike.
void applyCrops(const HoElement *e, Quad &q) {
  if (const HoCropPair *crop = e->horizontalCrop) {
    float a = crop->first.asNumber(), b = crop->second.asNumber();
    float du = q.u1 - q.u0;
    q.u1 = q.u0 + du * b;
    q.u0 = q.u0 + du * a;
    cutEdges(q, a, b, 0, 1, 3, 2);  // top edge 0 -> 1, bottom edge 3 -> 2
  }
  if (const HoCropPair *crop = e->verticalCrop) {
    float a = crop->first.asNumber(), b = crop->second.asNumber();
    float dv = q.v1 - q.v0;
    q.v1 = q.v0 + dv * b;
    q.v0 = q.v0 + dv * a;
    cutEdges(q, a, b, 0, 3, 1, 2);  // left edge 0 -> 3, right edge 1 -> 2
  }
}

// Whether the quad's screen bounds (through the view, rotation aside) meet the screen. A
// quad larger than the screen counts though all its corners lie outside.
bool onScreen(const Quad &q, const HoSceneView &view) {
  float x1 = 1e30f, y1 = 1e30f, x2 = -1e30f, y2 = -1e30f;
  for (int32_t i = 0; i < 4; i++) {
    x1 = std::min(x1, q.xs[i]), x2 = std::max(x2, q.xs[i]);
    y1 = std::min(y1, q.ys[i]), y2 = std::max(y2, q.ys[i]);
  }
  if (view.rotation != 0.0f) return true;
  float left = (x1 - 512.0f) * view.scale + 512.0f + view.tx;
  float right = (x2 - 512.0f) * view.scale + 512.0f + view.tx;
  float top = (y1 - 384.0f) * view.scale + 384.0f + view.ty;
  float bottom = (y2 - 384.0f) * view.scale + 384.0f + view.ty;
  return std::max(left, right) >= 0.0f && std::min(left, right) < 1024.0f && std::max(top, bottom) >= 0.0f &&
         std::min(top, bottom) < 768.0f;
}

void addQuad(KBatch *quads, const Quad &q) {
  quads->addRegionToQuad(q.u0, q.v0, q.u1, q.v0, q.u1, q.v1, q.u0, q.v1, q.xs[0], q.ys[0], q.xs[1], q.ys[1],
                         q.xs[2], q.ys[2], q.xs[3], q.ys[3]);
}

// The wave: the quad cut into vertical strips whose edges and source columns sway with the
// scene's frame counter.
void addWave(KBatch *quads, const HoElement *e, const Quad &q) {
  int32_t n = e->waveStrips;
  const float *sines = trig::sineTable();
  const float *cosines = trig::cosineTable();
  float v = e->waveSpeed, m = e->waveAmplitude;
  int32_t frame = e->scene ? e->scene->frameCounter : 0;
  auto edge = [&](int32_t f) { return cosines[static_cast<int32_t>(f * v * 114.688f) & 0xFFFF] * m * 0.01f; };
  auto source = [&](int32_t f) { return sines[static_cast<int32_t>(f * v * 154.7378f) & 0xFFFF] * m * 0.026f; };
  for (int32_t i = 0; i < n; i++) {
    int32_t f = i * 137 + frame + 1237;
    float left = static_cast<float>(i) / n + edge(f);
    float right = static_cast<float>(i + 1) / n + edge(f + 137);
    float uLeft = i == 0 ? 0.0f : std::clamp(static_cast<float>(i) / n + source(f), 0.0f, 1.0f);
    float uRight = i == n - 1 ? 1.0f : std::clamp(static_cast<float>(i + 1) / n + source(f + 137), 0.0f, 1.0f);
    Quad strip;
    strip.xs[0] = lerp(q.xs[0], q.xs[1], left), strip.ys[0] = lerp(q.ys[0], q.ys[1], left);
    strip.xs[1] = lerp(q.xs[0], q.xs[1], right), strip.ys[1] = lerp(q.ys[0], q.ys[1], right);
    strip.xs[2] = lerp(q.xs[3], q.xs[2], right), strip.ys[2] = lerp(q.ys[3], q.ys[2], right);
    strip.xs[3] = lerp(q.xs[3], q.xs[2], left), strip.ys[3] = lerp(q.ys[3], q.ys[2], left);
    strip.u0 = lerp(q.u0, q.u1, uLeft), strip.u1 = lerp(q.u0, q.u1, uRight);
    strip.v0 = q.v0, strip.v1 = q.v1;
    addQuad(quads, strip);
  }
}

// The quad of the element's frame at its frame time; false without a loaded picture.
bool elementQuad(const HoElement *e, int32_t worldFrame, HoImageFrame &frame, Quad &q) {
  if (!imageFrameAt(e->image, elementFrameTime(e, worldFrame), &frame)) return false;
  elementCorners(e, q.xs, q.ys);
  q.u0 = frame.x1, q.v0 = frame.y1, q.u1 = frame.x2, q.v1 = frame.y2;
  applyCrops(e, q);
  return true;
}

// The hover picture's cell: the main frame's cell moved onto the hover texture.
void drawHover(const HoElement *e, Quad q, float alpha, HoSpriteBatch &batch) {
  const HoTexture *hover = e->image->hoverTexture;
  const HoTexture *main = e->image->texture;
  if (!hover || !hover->graphic || e->hoverAlpha <= 0.0f) return;
  float dx = hover->atlasX - main->atlasX;
  float dy = hover->atlasY - main->atlasY;
  q.u0 += dx, q.u1 += dx, q.v0 += dy, q.v1 += dy;
  batch.select(hover->graphic, e->image->blendMode);
  if (!batch.batch()) return;
  hover->graphic->setColor(e->red.asNumber(), e->green.asNumber(), e->blue.asNumber(), alpha * e->hoverAlpha);
  addQuad(batch.batch(), q);
  hover->graphic->setColor(1, 1, 1, 1);
}

}  // namespace

int32_t elementFrameTime(const HoElement *e, int32_t worldFrame) {
  float frames = elementVariableNumber(e, "animate_frames", 0.0f);
  if (frames < 0.0f) return 0;
  if (frames > 0.0f) return worldFrame;
  return roundToInteger(e->clock);
}

void elementCorners(const HoElement *e, float xs[4], float ys[4]) {
  float w = e->w.asNumber(), h = e->h.asNumber();
  float ax = e->anchorX.asNumber(), ay = e->anchorY.asNumber();
  float angle = e->absoluteAngle.asNumber();
  float s = trig::sinDegrees(angle), c = trig::cosDegrees(angle);
  float x0 = e->absX.asNumber() - ax * w * c - ay * h * s;
  float y0 = e->absY.asNumber() + ax * w * s - ay * h * c;
  xs[0] = x0, ys[0] = y0;
  xs[1] = x0 + w * c, ys[1] = y0 - w * s;
  xs[2] = x0 + w * c + h * s, ys[2] = y0 + h * c - w * s;
  xs[3] = x0 + h * s, ys[3] = y0 + h * c;
}

void drawElementImage(HoElement *e, const HoElementDrawState &state) {
  const HoSceneDrawing &drawing = state.drawing;
  HoSpriteBatch &batch = *drawing.batch;
  const HoImage *image = e->image;
  if (!image || !image->texture || !image->texture->graphic) return;
  float alpha = e->alpha.asNumber() * state.sceneAlpha;
  if (e->hasParticles) {
    if (drawing.particles) drawElementParticles(*drawing.particles, e, alpha, batch);
    return;
  }
  if (alpha < kMinimumAlpha) return;
  HoImageFrame frame;
  Quad q;
  if (!elementQuad(e, drawing.worldFrame, frame, q) || !onScreen(q, state.view)) return;
  KGraphic *picture = frame.picture;
  batch.select(picture, image->blendMode);
  KBatch *quads = batch.batch();
  if (!quads) return;
  picture->setColor(e->red.asNumber(), e->green.asNumber(), e->blue.asNumber(), alpha);
  if (e->waveStrips > 1) {
    addWave(quads, e, q);
  } else {
    addQuad(quads, q);
  }
  picture->setColor(1, 1, 1, 1);
  drawHover(e, q, alpha, batch);
}

void drawElementGlow(const HoElement *e, const HoElementDrawState &state) {
  if (e->hasParticles) return;
  HoImageFrame frame;
  Quad q;
  if (!elementQuad(e, state.drawing.worldFrame, frame, q)) return;
  HoSpriteBatch &batch = *state.drawing.batch;
  batch.select(frame.picture, kAdditive);
  if (!batch.batch()) return;
  frame.picture->setColor(1, 1, 1, kGlowAlpha);
  addQuad(batch.batch(), q);
  frame.picture->setColor(1, 1, 1, 1);
}
