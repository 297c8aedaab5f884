// KWindowSDL: the device's facts as the window logs and reports them, and the minimums that
// window creation checks.
#include "engine/render/graphic.h"
#include "engine/render/render_device.h"
#include "engine/system/system.h"
#include "engine/window/window_sdl.h"

namespace {

const char *supported(bool yes) { return yes ? "supported" : "NOT supported"; }

}  // namespace

// Writes the render device's capabilities to the log. An adapter whose name contains llvmpipe or
// softpipe is reported as using software vertex processing.
void KWindowSDL::logDeviceCaps() {
  const KRenderCaps &caps = KRenderDevice::getCaps();
  bool software = SDL_strstr(caps.adapterName, "llvmpipe") || SDL_strstr(caps.adapterName, "softpipe");
  KSystem::log("D3D8: display adapter uses %s vertex processing", software ? "software" : "hardware");
  KSystem::log("D3D8: non-square textures are %s", supported(caps.nonSquareTextures));
  KSystem::log("D3D8: display adapter supports %dx%d textures", caps.maxTextureWidth,
               caps.maxTextureHeight);
  KSystem::log("D3D8: %u bytes (%u MB) of VRAM available", caps.videoMemoryBytes,
               caps.videoMemoryBytes / (1024 * 1024));
  // The index order matches the first four entries of caps.textureFormats and caps.targetFormats.
  static const char *const kNames[4] = {"X8R8G8B8", "A8R8G8B8", "DXT1", "DXT5"};
  for (int32_t i = 0; i < 4; i++) {
    KSystem::log("D3D8: %s textures are %s", kNames[i], supported(caps.textureFormats[i]));
    KSystem::log("D3D8: %s render targets are %s", kNames[i], supported(caps.targetFormats[i]));
  }
}

// Only stores the values; meetsRequirements applies them when the window is created.
void KWindowSDL::setRequirements(int32_t minTextureSize, int32_t minVideoMemory, int32_t flags) {
  minTextureSize_ = minTextureSize;
  minVideoMemory_ = minVideoMemory;
  requirementFlags_ = flags;
}

// A capability reported as 0 counts as unknown and passes its check. For example, a minimum of 512
// against a reported maximum of 256 fails.
bool KWindowSDL::meetsRequirements() {
  const KRenderCaps &caps = KRenderDevice::getCaps();
  if (caps.maxTextureWidth > 0 &&
      (caps.maxTextureWidth < minTextureSize_ || caps.maxTextureHeight < minTextureSize_)) {
    KSystem::log("D3D8: minimum requirement of %dx%d textures not met, ERROR", minTextureSize_,
                 minTextureSize_);
    return false;
  }
  if (caps.videoMemoryBytes > 0 && caps.videoMemoryBytes < static_cast<uint32_t>(minVideoMemory_)) {
    // Rounds up to whole megabytes: 0x400000 gives (4194304 + 1048575) / 1048576 = 4.
    KSystem::log("D3D8: minimum requirement of %d MB of VRAM not met, ERROR",
                 (minVideoMemory_ + 0xFFFFF) / 0x100000);
    return false;
  }
  // Bit 1 asks for a real test: a 256x256 render target is created on a scratch graphic, which is
  // deleted right away.
  if (requirementFlags_ & 1) {
    KGraphic *test = KGraphic::create();
    bool targets = test && test->createRenderTarget(256, 256, true, true, false);
    delete test;
    KSystem::log("D3D8: render targets are %s", supported(targets));
    if (!targets) {
      KSystem::log("D3D8: minimum requirement of render targets support not met, ERROR");
      return false;
    }
  }
  return true;
}

int32_t KWindowSDL::getVideoMemoryKB() {
  // Rounds up to whole kilobytes: 1025 bytes gives 2.
  return static_cast<int32_t>((KRenderDevice::getCaps().videoMemoryBytes + 1023u) / 1024u);
}

void KWindowSDL::getAdapterName(char *buffer, int32_t size) {
  // A null buffer or a non-positive size leaves the buffer untouched; otherwise the name is
  // truncated to fit.
  if (!buffer || size <= 0) return;
  SDL_snprintf(buffer, size, "%s", KRenderDevice::getCaps().adapterName);
}

void KWindowSDL::getMaxTextureSize(int32_t &width, int32_t &height) {
  width = KRenderDevice::getCaps().maxTextureWidth;
  height = KRenderDevice::getCaps().maxTextureHeight;
}

bool KWindowSDL::supportsNonSquareTextures() { return KRenderDevice::getCaps().nonSquareTextures; }

