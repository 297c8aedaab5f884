// Helpers of the media tests.
#include "media_test_support.h"

#include <sys/stat.h>

#include "engine/codecs/image.h"
#include "engine/render/render_test_support.h"
#include "engine/system/system.h"

// Backs the media tests' fixtures: DataFolder makes its scratch folder the engine's data path for
// its lifetime and puts the earlier path back when destroyed, so several of them must be destroyed
// in reverse order. write makes each parent folder of a slash-separated name before writing the
// bytes, writePng feeds it bytes that pngBytes gets by encoding a test pattern with the engine's
// PNG encoder, and logMessages splits the in-memory log into lines.
DataFolder::DataFolder() : previous_(KSystem::getDataPath()) { KSystem::setDataPath(folder_.path().c_str()); }

DataFolder::~DataFolder() { KSystem::setDataPath(previous_.c_str()); }

void DataFolder::write(const std::string &name, const std::string &bytes) const {
  // Each slash makes the prefix before it, so "a/b/c.png" makes "a" then "a/b"; a folder that
  // already exists only makes mkdir fail, which is ignored.
  for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
    mkdir((folder_ / name.substr(0, slash)).c_str(), 0755);
  }
  writeText(folder_ / name, bytes);
}

std::string pngBytes(int width, int height) {
  KImage image;
  image.width = width;
  image.height = height;
  image.hasAlpha = true;
  std::vector<uint32_t> pixels = render_test::patternPixels(width, height, true);
  image.pixels = new uint32_t[pixels.size()];
  std::copy(pixels.begin(), pixels.end(), image.pixels);
  uint8_t *file = nullptr;
  uint32_t size = 0;
  EXPECT_TRUE(KImageHandler::encodeImage(K_IMAGE_PNG, &image, &file, &size));
  std::string bytes(reinterpret_cast<char *>(file), size);
  delete[] file;
  return bytes;
}

void DataFolder::writePng(const std::string &name, int width, int height) const {
  write(name, pngBytes(width, height));
}

std::vector<std::string> logMessages() {
  std::vector<std::string> lines;
  std::string log = KSystem::getMemoryLog();
  size_t start = 0;
  while (start < log.size()) {
    size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    // Skips the first 10 characters, the "HH:MM:SS: " stamp, so every line is taken to carry one.
    lines.push_back(log.substr(start + 10, end - start - 10));
    start = end + 1;
  }
  return lines;
}
