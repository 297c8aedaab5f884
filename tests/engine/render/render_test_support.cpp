// Shared helpers of the renderer tests: a headless GL device, test pictures, golden images.
#include "render_test_support.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/render/graphic_gl.h"
#include "engine/render/pixel_ops.h"
#include "engine/render/render_device.h"
#include "engine/system/system.h"

namespace render_test {

namespace {

// The single hidden window and GL context of the process, made by makeContext and destroyed in
// closeContext.
SDL_Window *g_window = nullptr;
SDL_GLContext g_context = nullptr;
// Gathers every failure reason, joined by "; ", across the driver attempts; openDevice repeats it
// on every call once opening has failed.
std::string g_openError;

// Returns true with g_window and g_context set; on any failure it returns false with the reason
// added to g_openError.
bool makeContext(const char *videoDriver) {
  // Overwrites any video driver already chosen in the environment, so the driver given here is the
  // one SDL_Init uses.
  if (videoDriver) setenv("SDL_VIDEODRIVER", videoDriver, 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    g_openError += std::string("SDL_Init: ") + SDL_GetError() + "; ";
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  // The window only has to carry the context; frames go to the 1024x768 offscreen back buffer that
  // openOnce sets up.
  g_window = SDL_CreateWindow("render tests", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (g_window) g_context = SDL_GL_CreateContext(g_window);
  if (g_context) return true;
  g_openError += std::string("window or context: ") + SDL_GetError() + "; ";
  // A failed attempt tears down the window and SDL, so the x11 attempt that may follow starts from
  // a fresh SDL_Init.
  if (g_window) SDL_DestroyWindow(g_window);
  g_window = nullptr;
  SDL_Quit();
  return false;
}

// Keeps the GL driver loaded after SDL_Quit, so that the leak checker can still name the
// driver's own allocations (suppressed below) instead of reporting them as unknown.
int pinDriver(struct dl_phdr_info *info, size_t, void *) {
  // RTLD_NOLOAD only takes another reference to a library that is already loaded, and
  // RTLD_NODELETE keeps it mapped after later closes; returning 0 continues the walk over all
  // loaded objects.
  if (info->dlpi_name && strstr(info->dlpi_name, "_dri.so"))
    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}

// The device is shut down while the context still exists, and the driver is pinned before SDL_Quit
// could unload it.
void closeContext() {
  KRenderDevice::shutdown();
  dl_iterate_phdr(pinDriver, nullptr);
  SDL_GL_DeleteContext(g_context);
  SDL_DestroyWindow(g_window);
  SDL_Quit();
}

bool openOnce() {
  // Mesa's software rasterizer gives the same pixels on every machine.
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("GALLIUM_DRIVER", "llvmpipe", 1);
  // Rasterizing on the calling thread: the leak checker's thread walk trips over the
  // driver's worker threads.
  setenv("LP_NUM_THREADS", "0", 1);
  // The offscreen driver needs no X server; a display (xvfb-run) is the fallback.
  bool made = makeContext("offscreen") || (getenv("DISPLAY") && makeContext("x11"));
  if (!made) return false;
  if (!KRenderDevice::init(true) || !KRenderDevice::useOffscreenBackBuffer(kWidth, kHeight)) {
    // The engine's memory log is appended so its own messages explain the failure.
    g_openError += "KRenderDevice could not start: " + KSystem::getMemoryLog();
    return false;
  }
  KRenderDevice::setGameArea(kWidth, kHeight, 0, 0, kWidth, kHeight, 1);
  // Closed before the leak check, with the driver's threads stopped.
  atexit(closeContext);
  return true;
}

}  // namespace

::testing::AssertionResult openDevice() {
  // The static runs openOnce on the first call only; a failed open is remembered, so every later
  // test fails at once with the same message.
  static bool opened = openOnce();
  if (!opened) return ::testing::AssertionFailure() << "no GL device: " << g_openError;
  newFrame();
  // Cleared after newFrame, so logHasLine and logCount see only lines written by the current test.
  KSystem::clearMemoryLog();
  return ::testing::AssertionSuccess();
}

void newFrame(float red, float green, float blue) {
  // Ends the open frame before resetting the area and beginning the next, so a test never inherits
  // the previous test's targets, clip or view.
  KRenderDevice::endFrame();
  KRenderDevice::setGameArea(kWidth, kHeight, 0, 0, kWidth, kHeight, 1);
  KRenderDevice::beginFrame();
  KRenderDevice::setClipRect(false, 0, 0, 0, 0);
  KRenderDevice::setClearColor(red, green, blue, 1);
  KRenderDevice::setWorldView(0, 0, 0, 1, true);
}

KImage captureFrame() {
  KImage frame;
  KRenderDevice::captureGameArea(&frame, 0, 0);
  // With no pixels the swap is skipped, and pixelAt then reads every pixel as 0.
  if (frame.pixels) swapRedBlue(frame.pixels, int64_t(frame.width) * frame.height);
  return frame;
}

uint32_t pixelAt(const KImage &frame, int x, int y) {
  // Outside the frame, or with no pixels, the result is 0 instead of a failure.
  if (!frame.pixels || x < 0 || y < 0 || x >= frame.width || y >= frame.height) return 0;
  return frame.pixels[size_t(y) * frame.width + x];
}

// All four bytes are compared, alpha included: 0x10 against 0x13 passes at tolerance 3 and fails
// at 2.
bool near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    int d = int(a >> shift & 0xff) - int(b >> shift & 0xff);
    if (d > tolerance || d < -tolerance) return false;
  }
  return true;
}

std::string hex(uint32_t pixel) {
  char text[16];
  // Eight upper-case digits, zero padded: 0xff00 prints as 0000FF00.
  snprintf(text, sizeof text, "%08X", pixel);
  return text;
}

std::vector<uint32_t> patternPixels(int width, int height, bool withAlpha) {
  std::vector<uint32_t> pixels(size_t(width) * height);
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      // For odd sizes the split at width / 2 and height / 2 makes the right and bottom halves one
      // pixel larger.
      bool right = x >= width / 2, bottom = y >= height / 2;
      uint32_t rgb = !bottom ? (right ? 0x00ff00u : 0xff0000u) : (right ? 0xffffffu : 0x0000ffu);
      // The bar overrides the quadrant colour, and the black pixel below overrides both.
      if (y < height / 8) rgb = 0xffff00;
      if (x == 1 && y == 1) rgb = 0;
      // Alpha falls linearly from 255 at x = 0 to 64 at x = width - 1; for width 5, x = 2 gives
      // 255 - 382 / 4 = 160. Width 1 divides by 1 to avoid division by zero.
      uint32_t alpha = withAlpha ? 255 - uint32_t(191 * x / (width > 1 ? width - 1 : 1)) : 255;
      pixels[size_t(y) * width + x] = alpha << 24 | rgb;
    }
  }
  return pixels;
}

static void putLe32(std::vector<uint8_t> &bytes, size_t at, uint32_t value) {
  // Least significant byte first.
  for (int i = 0; i < 4; i++) bytes[at + i] = uint8_t(value >> (8 * i));
}

std::vector<uint8_t> makeDds(int width, int height, bool dxt5) {
  // A 128-byte header of zeros; only the fields written below, at their byte offsets, are set,
  // with height stored before width.
  std::vector<uint8_t> file(128, 0);
  memcpy(file.data(), "DDS ", 4);
  putLe32(file, 4, 124);
  putLe32(file, 8, 0x1007);
  putLe32(file, 12, uint32_t(height));
  putLe32(file, 16, uint32_t(width));
  putLe32(file, 76, 32);
  putLe32(file, 80, 4);
  memcpy(file.data() + 84, dxt5 ? "DXT5" : "DXT1", 4);
  // Quadrant colours as 5-6-5: red, green, blue, white.
  const uint16_t colours[4] = {0xf800, 0x07e0, 0x001f, 0xffff};
  // Rounded up to whole 4x4 blocks, so 5 pixels need 2 blocks.
  int across = (width + 3) / 4, down = (height + 3) / 4;
  for (int by = 0; by < down; by++) {
    for (int bx = 0; bx < across; bx++) {
      // With a single block across, across / 2 is 0 and every block falls in a right quadrant.
      int quadrant = (by >= down / 2 ? 2 : 0) + (bx >= across / 2 ? 1 : 0);
      if (dxt5) {
        // Alpha 255 in the two left columns of each block, 0x55 in the right ones.
        const uint8_t alpha[8] = {255, 0x55, 0x40, 0x02, 0x24, 0x40, 0x02, 0x24};
        file.insert(file.end(), alpha, alpha + 8);
      }
      uint16_t c0 = colours[quadrant];
      // Rows 0-1 the full colour, rows 2-3 two thirds of it (c1 is black, four-colour mode).
      const uint8_t block[8] = {uint8_t(c0), uint8_t(c0 >> 8), 0, 0, 0x00, 0x00, 0xaa, 0xaa};
      file.insert(file.end(), block, block + 8);
    }
  }
  return file;
}

static std::string goldenPath(const std::string &name) {
  // The fixture folder comes from the LUMENFALL_FIXTURES build definition.
  return std::string(LUMENFALL_FIXTURES) + "/render/" + name + ".png";
}

static bool writeFile(const std::string &path, const uint8_t *data, uint32_t size) {
  FILE *file = fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = fwrite(data, 1, size, file) == size;
  // fclose is checked as well, since a failure to flush buffered data shows up only there.
  return fclose(file) == 0 && ok;
}

// Works on a copy, so the caller's frame keeps its layout; the copy gets red and blue swapped back
// before encoding.
static bool writePng(const KImage &frame, const std::string &path) {
  KImage encoded;
  encoded.width = frame.width;
  encoded.height = frame.height;
  encoded.pixels = new uint32_t[size_t(frame.width) * frame.height];
  memcpy(encoded.pixels, frame.pixels, size_t(frame.width) * frame.height * 4);
  swapRedBlue(encoded.pixels, int64_t(frame.width) * frame.height);
  uint8_t *file = nullptr;
  uint32_t size = 0;
  if (!KImageHandler::encodeImage(K_IMAGE_PNG, &encoded, &file, &size)) return false;
  bool ok = writeFile(path, file, size);
  delete[] file;
  return ok;
}

::testing::AssertionResult matchesGolden(const KImage &frame, const std::string &name,
                                         int tolerance) {
  if (!frame.pixels) return ::testing::AssertionFailure() << "no frame captured";
  const char *update = getenv("LUMENFALL_UPDATE_GOLDEN");
  // Update mode needs exactly "1"; it writes the golden and passes without comparing.
  if (update && strcmp(update, "1") == 0) {
    if (!writePng(frame, goldenPath(name)))
      return ::testing::AssertionFailure() << "cannot write " << goldenPath(name);
    return ::testing::AssertionSuccess() << "golden written";
  }
  std::ifstream in(goldenPath(name), std::ios::binary);
  // A missing file leaves the buffer empty, and the check below then reports the file as missing.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  KImage golden;
  if (bytes.empty() || !KImageHandler::decodeImage(K_IMAGE_PNG, bytes.data(),
                                                   uint32_t(bytes.size()), &golden))
    return ::testing::AssertionFailure()
           << goldenPath(name) << " is missing or unreadable (LUMENFALL_UPDATE_GOLDEN=1 makes it)";
  // A size mismatch fails before any pixel is compared.
  if (golden.width != frame.width || golden.height != frame.height)
    return ::testing::AssertionFailure() << "golden is " << golden.width << "x" << golden.height;
  int bad = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < frame.height; y++) {
    for (int x = 0; x < frame.width; x++) {
      // Alpha is forced to 0xff on both sides, so only colour channels decide a match.
      if (near(pixelAt(frame, x, y) | 0xff000000u, pixelAt(golden, x, y) | 0xff000000u, tolerance))
        continue;
      // Only the first mismatch's position is kept for the message; all mismatches are counted.
      if (bad++ == 0) firstX = x, firstY = y;
    }
  }
  if (bad == 0) return ::testing::AssertionSuccess();
  std::string folder = std::string(LUMENFALL_BINARY_DIR) + "/render_failures";
  // The mkdir result is ignored, so a folder left from an earlier run is reused.
  mkdir(folder.c_str(), 0755);
  writePng(frame, folder + "/" + name + ".png");
  return ::testing::AssertionFailure()
         << bad << " pixels differ from " << name << ".png; first at (" << firstX << ", "
         << firstY << "): " << hex(pixelAt(frame, firstX, firstY)) << " against "
         << hex(pixelAt(golden, firstX, firstY)) << "; frame written to " << folder;
}

bool logHasLine(const std::string &message) { return logCount(message) > 0; }

int logCount(const std::string &message) {
  // The needle requires ": " before the message and a newline after it, so the message must end a
  // line; "x" does not match a line ending "box".
  std::string log = KSystem::getMemoryLog(), needle = ": " + message + "\n";
  int count = 0;
  // Searching again from at + 1 also counts matches that overlap.
  for (size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1))
    count++;
  return count;
}

}  // namespace render_test

// Mesa's software driver keeps a few allocations for the life of the process, and SDL leaves
// libdbus's connection buffers behind when a display is present.
extern "C" const char *__lsan_default_suppressions() {
  // One suppression pattern per line, each matched against the stack of a leaked allocation.
  return "leak:_dri.so\nleak:libdbus-1.so\n";
}
