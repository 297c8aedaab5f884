// Loading pictures: files, memory and pixels decoded and uploaded into textures.
#include <cstring>
#include <vector>

#include "engine/files/resource.h"
#include "engine/render/dxt_decode.h"
#include "engine/render/graphic_gl.h"
#include "engine/render/texture_size.h"
#include "engine/system/system.h"

using render_gl::device;

// The texture format follows the data: block-compressed data keeps its format, and 32-bit
// pixels get a 32-bit texture even when the picture is marked low quality (they cannot be
// copied into a block-compressed texture as they are).
static int32_t textureFormatFor(bool hasAlpha, int32_t imageFormat) {
  if (imageFormat == KImage::kFormatDxt1) return K_FORMAT_DXT1;
  if (imageFormat == KImage::kFormatDxt5) return K_FORMAT_DXT5;
  return hasAlpha ? K_FORMAT_A8R8G8B8 : K_FORMAT_X8R8G8B8;
}

// Empties the GL error queue, so the next glGetError reports only errors from the calls that
// follow.
static void drainErrors() {
  while (glGetError() != GL_NO_ERROR) {
  }
}

// Uploading pixels decoded by an earlier load needs no file: the file is not read again
// (the path is still kept, for reloads).
bool KGraphicGL::loadFromFile(const char *path, int32_t mode) {
  if (mode == K_LOAD_UPLOAD_DECODED) {
    // snprintf cuts off any path longer than path_ can hold, which is 259 characters plus the
    // terminator.
    snprintf(path_, sizeof path_, "%s", path);
    return loadFromMemory(path, nullptr, 0, mode);
  }
  char *data = nullptr;
  uint32_t size = 0;
  // If the read fails, path_ keeps its earlier value.
  if (!KResource::loadFile(path, &data, &size)) return false;
  snprintf(path_, sizeof path_, "%s", path);
  bool ok = loadFromMemory(path, reinterpret_cast<const uint8_t *>(data), size, mode);
  // The file buffer is freed here whatever loadFromMemory returned.
  delete[] data;
  return ok;
}

bool KGraphicGL::decode(const char *name, const uint8_t *data, uint32_t size) {
  // Any earlier decoded image and kept pixels are dropped first, so a picture holds either a
  // decoded file image or pixels from loadFromPixels, never both.
  image_.release();
  delete[] keptPixels_;
  keptPixels_ = nullptr;
  // These are defaults for decoders that leave the format and quality unset.
  image_.format = KImage::kFormatPixels;
  image_.highQuality = true;
  int32_t type = KImageHandler::getImageType(name);
  // If decoding fails, the size and quality flags keep their old values, although the image and
  // kept pixels are already gone.
  if (!KImageHandler::decodeImage(type, data, size, &image_)) return false;
  highQuality_ = image_.highQuality;
  hasAlpha_ = image_.hasAlpha;
  width_ = static_cast<float>(image_.width);
  height_ = static_cast<float>(image_.height);
  return true;
}

bool KGraphicGL::loadFromMemory(const char *name, const uint8_t *data, uint32_t size,
                                int32_t mode) {
  // K_LOAD_UPLOAD_DECODED skips decoding and uploads the image left by an earlier
  // K_LOAD_DECODE_ONLY. K_LOAD_DECODE_ONLY stops after decoding and leaves image_ filled for that
  // later upload.
  if (mode != K_LOAD_UPLOAD_DECODED) {
    if (!decode(name, data, size)) return false;
    if (mode == K_LOAD_DECODE_ONLY) return true;
  }
  // Without pixels there is nothing to upload, for example when an upload was asked for with no
  // decode before it.
  if (!image_.pixels) return false;
  bool ok = preparePixels(image_.pixels, image_.format, image_.dataSize());
  // Pictures from files are reloaded from the file, so the decoded copy is not kept.
  image_.release();
  return ok;
}

bool KGraphicGL::loadFromPixels(const uint32_t *pixels, int32_t width, int32_t height,
                                bool highQuality, bool hasAlpha) {
  // The kept pixels are a copy owned by the picture; reload uploads them again after the device
  // objects are released.
  if (!pixels || width <= 0 || height <= 0) return false;
  image_.release();
  size_t count = static_cast<size_t>(width) * height;
  // Pictures reloaded at the same size (video frames) keep their copy's memory.
  if (!keptPixels_ || keptCount_ != count) {
    delete[] keptPixels_;
    keptPixels_ = new uint32_t[count];
    keptCount_ = count;
  }
  memcpy(keptPixels_, pixels, count * sizeof(uint32_t));
  // Clearing the path makes reload use the kept pixels instead of a file. It also keeps
  // makeTargetTextureFlushing from releasing this picture.
  path_[0] = 0;
  image_.format = KImage::kFormatPixels;
  image_.width = width;
  image_.height = height;
  image_.highQuality = highQuality_ = highQuality;
  image_.hasAlpha = hasAlpha_ = hasAlpha;
  width_ = static_cast<float>(width);
  height_ = static_cast<float>(height);
  // The data size is in bytes, four per pixel: 640 x 480 pixels give 1228800 bytes.
  return preparePixels(keptPixels_, KImage::kFormatPixels, static_cast<uint32_t>(count * 4));
}

// Releases only the GL objects. The path, image, kept pixels and target flag stay, so reload can
// rebuild the picture.
void KGraphicGL::releaseDeviceObjects() {
  render_gl::Device &d = device();
  // A target is first ended and taken off the target stack, so no stack entry is left pointing at
  // a deleted framebuffer.
  if (isRenderTarget_) forgetTarget(this);
  if (texture_ && d.ready) {
    // If the state cache records this texture as bound, that entry is dropped, so a new texture
    // that reuses the same name is not taken as already bound.
    if (d.cache.get(KStateSlot::Texture) == static_cast<int64_t>(texture_))
      d.cache.forget(KStateSlot::Texture);
    glDeleteTextures(1, &texture_);
  }
  if (framebuffer_ && d.ready) glDeleteFramebuffers(1, &framebuffer_);
  if (depth_ && d.ready) glDeleteRenderbuffers(1, &depth_);
  texture_ = framebuffer_ = depth_ = 0;
  textureCount_ = 0;
  textureFormat_ = -1;
  // Resetting the padded size makes the next upload clear the texture border again.
  paddedWidth_ = paddedHeight_ = -1;
}

// Also drops the decoded image and kept pixels. path_ stays, and reload relies on it.
void KGraphicGL::release() {
  releaseDeviceObjects();
  isRenderTarget_ = false;
  image_.release();
  delete[] keptPixels_;
  keptPixels_ = nullptr;
}

bool KGraphicGL::allocateTexture(int32_t format, int32_t width, int32_t height) {
  // An existing texture with the same format and size is reused as it is, and the function returns
  // false. Otherwise all device objects are released, framebuffer and depth included, before a new
  // texture is made.
  if (texture_ && textureFormat_ == format && textureWidth_ == width && textureHeight_ == height)
    return false;
  releaseDeviceObjects();
  glGenTextures(1, &texture_);
  textureCount_ = 1;
  textureFormat_ = format;
  textureWidth_ = static_cast<float>(width);
  textureHeight_ = static_cast<float>(height);
  // The direct glBindTexture below bypasses the cache, so the cache's Texture entry is dropped.
  device().cache.forget(KStateSlot::Texture);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // The texture has a single level; no mipmaps are made.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  // Textures without alpha read as opaque whatever their fourth byte holds.
  bool opaque = format == K_FORMAT_X8R8G8B8;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, opaque ? GL_ONE : GL_ALPHA);
  // Only the two 32-bit formats get storage here; block formats get theirs from uploadBlocks.
  if (format == K_FORMAT_X8R8G8B8 || format == K_FORMAT_A8R8G8B8)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
  return true;
}

// Pixels into the top-left corner; the rest of the texture is cleared to transparent black so
// that filtering at the picture's edges does not pick up stale texels.
bool KGraphicGL::uploadPixels(const uint32_t *pixels, int32_t width, int32_t height) {
  int32_t texW = static_cast<int32_t>(textureWidth_), texH = static_cast<int32_t>(textureHeight_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                  pixels);
  // For example, a 100 x 60 picture in a 128 x 64 texture clears a 28 x 60 strip to the right and
  // a 128 x 4 strip below. Clearing is skipped when the border was already cleared for this same
  // picture size.
  if ((texW > width || texH > height) && (paddedWidth_ != width || paddedHeight_ != height)) {
    // One buffer of zeros, sized for the whole border, serves both strips. In the example that is
    // 8192 - 6000 = 2192 texels, which covers the 1680 of the right strip and the 512 of the
    // bottom one.
    std::vector<uint32_t> zeros(static_cast<size_t>(texW) * texH - static_cast<size_t>(width) * height);
    if (texW > width)
      glTexSubImage2D(GL_TEXTURE_2D, 0, width, 0, texW - width, height, GL_BGRA,
                      GL_UNSIGNED_INT_8_8_8_8_REV, zeros.data());
    if (texH > height)
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, height, texW, texH - height, GL_BGRA,
                      GL_UNSIGNED_INT_8_8_8_8_REV, zeros.data());
  }
  paddedWidth_ = width;
  paddedHeight_ = height;
  return true;
}

bool KGraphicGL::uploadBlocks(const uint32_t *blocks, int32_t imageFormat, uint32_t dataSize) {
  int32_t width = image_.width, height = image_.height;
  bool dxt5 = imageFormat == KImage::kFormatDxt5;
  // Block data is uploaded with no cleared border, so no padded size is recorded.
  paddedWidth_ = paddedHeight_ = -1;
  const uint8_t *bytes = reinterpret_cast<const uint8_t *>(blocks);
  // Data shorter than the blocks needed for this width and height fails before anything is read.
  if (dataSize < dxtDataSize(width, height, dxt5)) return false;
  // With S3TC support the blocks are uploaded as they are. Otherwise they are decoded on the CPU
  // into 32-bit pixels and uploaded as RGBA8.
  if (device().caps.s3tc) {
    GLenum internal = dxt5 ? GL_COMPRESSED_RGBA_S3TC_DXT5_EXT : GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0,
                           static_cast<GLsizei>(dxtDataSize(width, height, dxt5)), bytes);
    return true;
  }
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  decodeDxt(bytes, dataSize, dxt5, width, height, pixels.data());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
               pixels.data());
  return true;
}

bool KGraphicGL::preparePixels(const uint32_t *pixels, int32_t imageFormat, uint32_t dataSize) {
  render_gl::Device &d = device();
  // The device, the format range and device support are all checked before any texture is touched,
  // and each failure is logged.
  if (!d.ready) {
    KSystem::log("D3D8: no device for preparePixels, ERROR");
    return false;
  }
  if (imageFormat < KImage::kFormatPixels || imageFormat > KImage::kFormatDxt5) {
    KSystem::log("D3D8: unsupported texture format %d for preparePixels, ERROR", imageFormat);
    return false;
  }
  int32_t format = textureFormatFor(hasAlpha_, imageFormat);
  // The chosen format is looked up in the device's table of supported texture formats. An
  // unsupported format fails without allocating anything.
  if (!d.caps.textureFormats[format]) {
    KSystem::log("D3D8: cannot determine format for %s, %s alpha channel, %s quality", "image",
                 hasAlpha_ ? "with" : "without", highQuality_ ? "high" : "low");
    return false;
  }
  int32_t width = static_cast<int32_t>(width_), height = static_cast<int32_t>(height_);
  bool blocks = imageFormat != KImage::kFormatPixels;
  KTextureSize size = pictureTextureSize(width, height, !blocks, d.caps.nonSquareTextures);
  // Pending errors are cleared, so the glGetError after the upload reflects only this allocation
  // and upload.
  drainErrors();
  // The result, whether the texture is new, is not used, because the texture is bound again just
  // below in either case.
  allocateTexture(format, size.width, size.height);
  glBindTexture(GL_TEXTURE_2D, texture_);
  bool ok = blocks ? uploadBlocks(pixels, imageFormat, dataSize)
                   : uploadPixels(pixels, width, height);
  // The direct binds bypassed the state cache, so the cache's Texture entry is dropped.
  d.cache.forget(KStateSlot::Texture);
  GLenum error = glGetError();
  // On any failure the texture is released, leaving texture_ at zero so that draws skip this
  // picture.
  if (!ok || error != GL_NO_ERROR) {
    KSystem::log("D3D8: LockRect returned 0x%X for preparePixels, ERROR", error);
    releaseDeviceObjects();
    return false;
  }
  return true;
}

// Makes the picture again from what it remembers: a target, kept pixels or its file.
void KGraphicGL::reload() {
  // A target comes back with new, empty surfaces, and contentLost_ records that its earlier
  // drawing is gone.
  if (isRenderTarget_) {
    createRenderTarget(static_cast<int32_t>(width_), static_cast<int32_t>(height_), highQuality_,
                       hasAlpha_, withDepth_);
    contentLost_ = true;
  } else if (keptPixels_) {
    preparePixels(keptPixels_, KImage::kFormatPixels,
                  static_cast<uint32_t>(width_ * height_ * 4));
  } else if (path_[0]) {
    // A copy is taken because loadFromFile writes path_ from its argument, and snprintf's source
    // and destination must not overlap.
    char path[sizeof path_];
    memcpy(path, path_, sizeof path);
    release();
    loadFromFile(path, K_LOAD_UPLOAD);
  }
}
