// KGraphicGL: the OpenGL picture (renderer internal; the engine uses KGraphic).
#pragma once

#include <epoxy/gl.h>

#include "engine/codecs/image.h"
#include "engine/render/blend.h"
#include "engine/render/geometry.h"
#include "engine/render/graphic.h"
#include "engine/render/render_gl.h"

class KGraphicGL final : public KGraphic {
 public:
  KGraphicGL();
  ~KGraphicGL() override;

  bool loadFromFile(const char *path, int32_t mode) override;
  bool loadFromMemory(const char *name, const uint8_t *data, uint32_t size, int32_t mode) override;
  bool loadFromPixels(const uint32_t *pixels, int32_t width, int32_t height, bool highQuality,
                      bool hasAlpha) override;
  void release() override;
  bool createRenderTarget(int32_t width, int32_t height, bool highQuality, bool hasAlpha,
                          bool withDepth) override;
  void requestClear() override { clearOnBegin_ = true; }
  void beginRenderToTarget() override;
  void endRenderToTarget() override;
  bool takeTargetLost() override;
  bool grabBackBuffer(KPixelCallback callback) override;
  float getWidth() override { return width_; }
  float getHeight() override { return height_; }
  float getTextureWidth() override { return textureWidth_; }
  float getTextureHeight() override { return textureHeight_; }
  void setSmoothing(bool smooth) override;
  void setBlendMode(int32_t mode) override;
  void setBlendFactors(int32_t source, int32_t destination) override;
  void setWrapMode(int32_t mode) override;
  void setColor(float red, float green, float blue, float alpha) override;

  void drawPoint(float x, float y, float red, float green, float blue, float alpha) override;
  void drawLine(float x1, float y1, float x2, float y2, float red, float green, float blue,
                float alpha) override;
  void fillRect(float x1, float y1, float x2, float y2, float red, float green, float blue,
                float alpha) override;
  void fillQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                float red, float green, float blue, float alpha) override;
  void drawRegion(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy, bool flipX,
                  bool flipY) override;
  void drawRegionFx(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy, float angle,
                    float zoom, bool flipX, bool flipY, float centreX, float centreY) override;
  void drawRegionBlended(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy,
                         bool flipX, bool flipY) override;
  void drawRegionBlendedFx(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy,
                           float angle, float zoom, float alpha, bool flipX, bool flipY,
                           float centreX, float centreY) override;
  void drawRegionToQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4,
                        float sy4, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3,
                        float dx4, float dy4) override;
  void drawRegionStretchedFx(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1,
                             float dx2, float dy2, float alpha, float angle, bool flipX, bool flipY,
                             float centreX, float centreY) override;
  void drawRegionF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                   bool flipY) override;
  void drawRegionFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                     float zoom, bool flipX, bool flipY, float centreX, float centreY) override;
  void drawRegionBlendedF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                          bool flipX, bool flipY) override;
  void drawRegionBlendedFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                            float angle, float zoom, float alpha, bool flipX, bool flipY,
                            float centreX, float centreY) override;
  void drawRegionMasked(float sx1, float sy1, float sx2, float sy2, KGraphic *mask, float mx1,
                        float my1, float mx2, float my2, float dx1, float dy1, float dx2, float dy2,
                        bool flipX, bool flipY) override;
  float getTexCoordWidth() override { return textureWidth_; }
  float getTexCoordHeight() override { return textureHeight_; }
  KImage *getImage() override { return &image_; }

  // Sets the blended textured draw state (texture, filter, wrap, blend factors, identity world)
  // for the current shader mode; false when the picture has no texture.
  bool bindForDraw(bool blended, const KAffine2D *world);
  // The colour modulating textured draws, alpha scaled by alphaScale, as 0xAARRGGBB.
  uint32_t vertexColour(float alphaScale) const;
  GLuint texture() const { return texture_; }
  const KBlendFactors &blendFactors() const { return blend_; }
  bool isRenderTarget() const { return isRenderTarget_; }
  bool hasKeptPixels() const { return keptPixels_ != nullptr; }
  const char *path() const { return path_; }

  // The process-wide list of pictures.
  static KGraphicGL *first();
  KGraphicGL *next() const { return next_; }
  static int32_t count();
  // Every picture gives up its device objects (shutdown); pictures stay usable as empty ones.
  static void releaseAllDeviceObjects();
  // Ends every target still open, logging "D3D8: missing endRenderToTarget" for each.
  static void endOpenTargets();
  // Number of targets on the render-target stack (tests).
  static int32_t openTargetCount();

 private:
  void link();
  void unlink();
  // Textures and surfaces only; the image and kept pixels stay.
  void releaseDeviceObjects();
  bool decode(const char *name, const uint8_t *data, uint32_t size);
  // Uploads 32-bit pixels or DXT blocks of this picture's size into the texture.
  bool preparePixels(const uint32_t *pixels, int32_t imageFormat, uint32_t dataSize);
  // Makes (or keeps, when format and size match) the texture and binds it; true when new.
  bool allocateTexture(int32_t format, int32_t width, int32_t height);
  bool uploadPixels(const uint32_t *pixels, int32_t width, int32_t height);
  bool uploadBlocks(const uint32_t *blocks, int32_t imageFormat, uint32_t dataSize);
  // Makes the target's texture at the allocated size; false with the GL error in lastTargetError_.
  bool makeTargetTexture(int32_t format);
  bool makeTargetTextureFlushing(int32_t format);
  bool attachTargetSurfaces();
  // Ends the target if it is being drawn into and drops it from the render-target stack.
  static void forgetTarget(KGraphicGL *picture);
  // Makes the picture again after its device objects were released.
  void reload();
  void bindAsTarget(bool clear);
  void drawTextured(const KQuadCorners &quad, bool blended, float alphaScale,
                    const KAffine2D *world);
  void drawUntextured(GLenum primitive, const float *xy, int32_t count, float red, float green,
                      float blue, float alpha);

  KGraphicGL *next_ = nullptr;
  KGraphicGL *previous_ = nullptr;
  KImage image_;
  uint32_t *keptPixels_ = nullptr;
  size_t keptCount_ = 0;  // pixels in keptPixels_
  float width_ = 0, height_ = 0;
  bool highQuality_ = true, hasAlpha_ = false;
  int32_t filter_ = K_FILTER_POINT;
  KBlendFactors blend_;
  int32_t wrap_ = K_WRAP_CLAMP;
  float colour_[4] = {1, 1, 1, 1};
  int32_t textureCount_ = 0;
  GLuint texture_ = 0;
  int32_t textureFormat_ = -1;  // K_FORMAT_*
  float textureWidth_ = 0, textureHeight_ = 0;
  // The picture size whose border of transparent black the texture holds (-1: none known),
  // so that pictures uploaded again at the same size (video frames) skip clearing it.
  int32_t paddedWidth_ = -1, paddedHeight_ = -1;
  bool isRenderTarget_ = false, clearOnBegin_ = false;
  GLuint framebuffer_ = 0, depth_ = 0;
  bool withDepth_ = false, contentLost_ = false;
  GLenum lastTargetError_ = GL_NO_ERROR;
  char path_[260] = "";
};
