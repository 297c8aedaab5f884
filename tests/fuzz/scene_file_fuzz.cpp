// Fuzzes the scene file reader with loading and finishing: the bytes before the first 0 byte
// are a zoom zone's own scene file, the rest the frame template it may read; then every
// record is checked against the reader's limits.
#include <cstdint>
#include <cstring>
#include <string>

#include "media/resource_cache.h"
#include "scene/element.h"
#include "scene/scene_finish.h"
#include "scene/scene_load.h"
#include "scene/scene_registry.h"
#include "script/script_context.h"

namespace {

struct Files {
  std::string own, frame;
  static bool load(void *user, const char *path, char **buffer, uint32_t *size) {
    Files *files = static_cast<Files *>(user);
    const std::string *text = nullptr;
    if (std::strcmp(path, "data/scenes/office/zz_desk/zz_desk.scene") == 0) text = &files->own;
    if (std::strcmp(path, "data/system/frames/zz_600_450.scene") == 0) text = &files->frame;
    if (!text) return false;
    *size = static_cast<uint32_t>(text->size());
    *buffer = new char[*size + 1];
    std::memcpy(*buffer, text->data(), *size);
    (*buffer)[*size] = 0;
    return true;
  }
};

void ignore(void *, const char *) {}

void check(const HoScene *scene) {
  int32_t listed = 0;
  for (HoElement *element : scene->elements) {
    element->ordered = 0;
    if (std::strlen(element->name) > 255) __builtin_trap();
    if (element->polygonCount < 0 || element->polygonCount > 100) __builtin_trap();
    for (int32_t i = 0; i < element->polygonCount; i++) {
      const HoPolygon &polygon = element->polygons[i];
      if (polygon.pointCount < 0 || polygon.pointCount > 100) __builtin_trap();
      // A finished polygon is closed: its extra point repeats the first, bit for bit.
      if (polygon.pointCount > 0 &&
          std::memcmp(&polygon.points[polygon.pointCount], &polygon.points[0], sizeof(HoPoint)) != 0) {
        __builtin_trap();
      }
    }
  }
  for (HoElement *element : scene->drawOrder) {
    if (element->ordered) __builtin_trap();  // listed once
    element->ordered = 1;
    listed++;
  }
  if (listed != scene->elements.count()) __builtin_trap();
  for (HoTrack *track : scene->tracks) {
    if (track->keyCount < 0 || (track->keyCount > 0 && (!track->keyValues || !track->keyTimes))) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string input(reinterpret_cast<const char *>(data), size);
  size_t split = input.find('\0');
  Files files;
  files.own = input.substr(0, split);
  if (split != std::string::npos) files.frame = input.substr(split + 1);

  HoScriptContext context;
  context.setErrorReporter(&ignore, nullptr);
  context.setFileLoader(&Files::load, &files);
  HoResourceCache cache(context.names());
  HoSceneRegistry registry(&context);
  registry.setResourceCache(&cache);
  registry.registerAllScenesFromText(
      "data/scenes/office/office\ndata/scenes/office/zz_desk/zz_desk\ndata/system/frames/zz_600_450\n");
  HoScene *zone = registry.findScene("office_zz_desk");
  HoSceneCheck notes;
  loadScene(registry, zone, &notes);
  finishScene(registry, zone);
  check(zone);
  return 0;
}
