// KGraphic creation, the list of pictures and the picture's draw settings.
#include "engine/render/graphic_gl.h"

// The default kind, like every other known kind, makes create return a KGraphicGL.
static int32_t g_rendererKind = K_RENDERER_DIRECT3D8;
static KGraphicGL *g_firstPicture = nullptr;
static int32_t g_pictureCount = 0;

KGraphic *KGraphic::create() {
  switch (g_rendererKind) {
    case K_RENDERER_DIRECT3D8:
    case K_RENDERER_OPENGL:
    case K_RENDERER_DIRECT3D9:
      return new KGraphicGL();
    default:
      return nullptr;
  }
}

void KGraphic::setRendererKind(int32_t kind) { g_rendererKind = kind; }
int32_t KGraphic::getRendererKind() { return g_rendererKind; }

// Each picture joins the process-wide list when constructed and leaves it in the destructor.
KGraphicGL::KGraphicGL() { link(); }

KGraphicGL::~KGraphicGL() {
  release();
  unlink();
}

void KGraphicGL::link() {
  // New pictures are pushed at the head, so first() returns the most recently created one and
  // walks go from newest to oldest.
  next_ = g_firstPicture;
  if (g_firstPicture) g_firstPicture->previous_ = this;
  g_firstPicture = this;
  g_pictureCount++;
}

void KGraphicGL::unlink() {
  // A null previous_ marks the head, so the head pointer moves on to next_.
  if (previous_)
    previous_->next_ = next_;
  else
    g_firstPicture = next_;
  if (next_) next_->previous_ = previous_;
  next_ = previous_ = nullptr;
  g_pictureCount--;
}

KGraphicGL *KGraphicGL::first() { return g_firstPicture; }
int32_t KGraphicGL::count() { return g_pictureCount; }

void KGraphicGL::releaseAllDeviceObjects() {
  for (KGraphicGL *p = g_firstPicture; p; p = p->next_) p->releaseDeviceObjects();
}

void KGraphicGL::setSmoothing(bool smooth) { filter_ = smooth ? K_FILTER_LINEAR : K_FILTER_POINT; }

// An unknown mode leaves blend_ as it was, because blendPreset writes nothing when it returns
// false.
void KGraphicGL::setBlendMode(int32_t mode) { blendPreset(mode, &blend_); }

void KGraphicGL::setBlendFactors(int32_t source, int32_t destination) {
  blend_ = blendFactorsFromNumbers(source, destination);
}

void KGraphicGL::setWrapMode(int32_t mode) {
  // Out-of-range modes are ignored and the previous wrap mode is kept.
  if (mode >= K_WRAP_CLAMP && mode <= K_WRAP_MIRROR) wrap_ = mode;
}

void KGraphicGL::setColor(float red, float green, float blue, float alpha) {
  colour_[0] = clampUnit(red);
  colour_[1] = clampUnit(green);
  colour_[2] = clampUnit(blue);
  colour_[3] = clampUnit(alpha);
}

// alphaScale scales only the alpha. packColour clamps the product, so a scale above 1 cannot push
// alpha past 255.
uint32_t KGraphicGL::vertexColour(float alphaScale) const {
  return packColour(colour_[0], colour_[1], colour_[2], colour_[3] * alphaScale);
}

bool KGraphicGL::takeTargetLost() {
  // Reading the flag also clears it, so each loss is reported once.
  bool lost = contentLost_;
  contentLost_ = false;
  return lost;
}
