// Finishing a scene: elements (polygons, text, name prefixes, particles, video), crop
// groups, scene values, camera, the update before play and the generated tasks.
#include "scene/scene_finish.h"

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "engine/files/resource.h"
#include "engine/system/system.h"
#include "engine/ui/ui_edit_field.h"
#include "media/particle_pool.h"
#include "media/particle_system.h"
#include "media/resource_cache.h"
#include "media/video.h"
#include "scene/element.h"
#include "scene/scene_registry.h"
#include "scene/scene_tasks.h"
#include "scene/scene_update.h"
#include "script/script.h"
#include "text/font_table.h"
#include "text/text.h"
#include "text/text_input.h"

namespace {

bool startsWith(const char *text, const char *prefix) {
  return text && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool endsWith(const char *text, const char *suffix, size_t shortest) {
  size_t length = std::strlen(text), suffixLength = std::strlen(suffix);
  return length >= shortest && std::strcmp(text + length - suffixLength, suffix) == 0;
}

// Cosine of the angle between two directions; a direction of no length matches nothing.
float cosine(HoPoint a, HoPoint b) {
  float lengths = std::sqrt((a.x * a.x + a.y * a.y) * (b.x * b.x + b.y * b.y));
  return lengths > 0.0f ? (a.x * b.x + a.y * b.y) / lengths : -2.0f;
}

void polygonCentre(HoElement *element) {
  float x = 0.0f, y = 0.0f;
  int32_t count = 0;
  for (int32_t i = 0; i < element->polygonCount; i++) {
    const HoPolygon &polygon = element->polygons[i];
    for (int32_t k = 0; k < polygon.pointCount; k++) {
      x += polygon.points[k].x;
      y += polygon.points[k].y;
      count++;
    }
  }
  if (count == 0) return;
  element->polygonCentreX = x / static_cast<float>(count);
  element->polygonCentreY = y / static_cast<float>(count);
}

// "data/particles/%s": the element's effect, with its sprite as the element's image.
void setUpParticles(HoSceneRegistry &registry, HoElement *element) {
  HoResourceCache *cache = registry.resourceCache();
  HoParticleSystem *system =
      cache ? cache->getParticleSystem((std::string("data/particles/") + element->fileName).c_str()) : nullptr;
  if (!system) return;
  element->particleSystem = system;
  element->hasParticles = 1;
  if (HoParticlePool *pool = registry.particlePool()) element->emitter = pool->takeEmitter();
}

// The font of text inputs: the first font mapping when it names a font number, else font 1.
KTextFace *textInputFont(const HoFontTable *fonts) {
  if (!fonts) return nullptr;
  int32_t number = fonts->count() >= 1 && fonts->mapping(1) >= 1 ? fonts->mapping(1) : 1;
  return fonts->font(number);
}

// A field centred on the element's position, of its size and text colour.
void setUpTextInput(HoSceneRegistry &registry, HoElement *element) {
  element->isTextInput = 1;
  HoTextInputSpec spec;
  spec.name = element->name;
  spec.x = element->x.asNumber();
  spec.y = element->y.asNumber();
  spec.width = element->width;
  spec.height = element->height;
  spec.red = element->text.red;
  spec.green = element->text.green;
  spec.blue = element->text.blue;
  spec.font = textInputFont(registry.fonts());
  delete element->editField;
  element->editField = createTextInput(spec);
}

// The scene's folder holds the video when the file is there and not empty, else
// "data/movies/".
void setUpVideo(HoSceneRegistry &registry, HoElement *element) {
  std::string local = std::string(element->scene->folder) + "/" + element->fileName;
  KResourceStat status;
  bool here = KResource::stat(KSystem::makeDataPath(local.c_str()), &status) && status.size > 0;
  std::string path = here ? local : std::string("data/movies/") + element->fileName;
  if (HoResourceCache *cache = registry.resourceCache()) element->video = cache->getVideo(path.c_str());
  element->active.setNumber(1.0f);
}

void finishElement(HoSceneRegistry &registry, HoElement *element) {
  for (int32_t i = 0; i < element->polygonCount; i++) orderPolygon(element->polygons[i]);
  if (element->polygonCount > 0) polygonCentre(element);
  if (startsWith(element->text.textKey.asText(), "UI_")) element->text.uiText = 1;
  const char *name = element->name;
  if (startsWith(name, "_hud_")) element->isHud = 1;
  if (startsWith(name, "_ho_hud_")) element->isHiddenObjectHud = 1;
  if (std::strcmp(element->fileName, "journal") == 0) element->isJournal = 1;
  if (startsWith(name, "KUIEdit_")) setUpTextInput(registry, element);
  if (endsWith(element->fileName, ".particles", 11)) setUpParticles(registry, element);
  if (endsWith(element->fileName, ".ogv", 5)) setUpVideo(registry, element);
}

void setNumberVariable(HoScript *script, const char *name, float value, HoValue **slot) {
  *slot = findVariable(script, name)->value;
  (*slot)->setNumber(value);
}

// The values the engine reads, unset, then those with defaults.
void createSceneValues(HoScene *scene) {
  HoScript *script = scene->script;
  auto value = [script](const char *name) { return findVariable(script, name)->value; };
  scene->zoomScaleValue = value("#zoom_scale");
  scene->zoomAlphaValue = value("#zoom_alpha");
  scene->cameraXValue = value("#CAMERA_X");
  scene->cameraYValue = value("#CAMERA_Y");
  scene->cameraScaleValue = value("#CAMERA_SCALE");
  scene->noInventoryValue = value("#no_inventory");
  scene->noPointerValue = value("#no_pointer");
  scene->noHudValue = value("#no_hud");
  // The layer a scene opens in is the game's layout, not the player's progress: a saved game
  // does not hold it, so a game whose dialogs moved to other layers opens them there in saves
  // made before (a dialog restored below the one it opens from would stay out of sight).
  HoVariable *layer = findVariable(script, "#layer");
  layer->serialise = 0;
  scene->layerValue = layer->value;
  setNumberVariable(script, "#open_time", 0.5f, &scene->openTimeValue);
  setNumberVariable(script, "#close_time", 0.5f, &scene->closeTimeValue);
  setNumberVariable(script, "#background_fade", 1.0f, &scene->backgroundFadeValue);
  setNumberVariable(script, "#non_blocking", 0.0f, &scene->nonBlockingValue);
  scene->backgroundMusicValue = findVariable(script, "#background_music")->value;
  scene->backgroundMusicSeekValue = findVariable(script, "#background_music_random_seek")->value;
}

// Members of a group "crop_X" are clipped by the element X of the same scene.
void applyCropGroups(HoSceneRegistry &registry, HoScene *scene) {
  for (HoElementGroup *group : scene->groups) {
    if (!startsWith(group->name, "crop_")) continue;
    HoElement *crop = registry.findElement(scene, group->name);
    if (!crop) continue;
    for (HoElement *member : group->members) member->cropElement = crop;
  }
}

}  // namespace

void orderPolygon(HoPolygon &polygon) {
  int32_t n = polygon.pointCount;
  HoPoint *p = polygon.points;
  if (n > 4) {
    HoPoint centre;
    for (int32_t i = 0; i < n; i++) centre.x += p[i].x, centre.y += p[i].y;
    centre.x /= static_cast<float>(n);
    centre.y /= static_cast<float>(n);
    auto direction = [&centre](HoPoint q) { return HoPoint{q.x - centre.x, q.y - centre.y}; };
    for (int32_t k = 0; k + 1 < n; k++) {
      HoPoint from = direction(p[k]);
      int32_t best = k + 1;
      float bestCosine = cosine(from, direction(p[k + 1]));
      for (int32_t j = k + 2; j < n; j++) {
        float c = cosine(from, direction(p[j]));
        if (c > bestCosine) best = j, bestCosine = c;
      }
      std::swap(p[k + 1], p[best]);
    }
    // The anchor (the origin of the element's coordinates) must lie on the same side.
    float cross = (p[1].x - p[0].x) * (0.0f - p[0].y) - (p[1].y - p[0].y) * (0.0f - p[0].x);
    if (cross < 0.0f) {
      for (int32_t i = 0, j = n - 1; i < j; i++, j--) std::swap(p[i], p[j]);
    }
  }
  if (n > 0) p[n] = p[0];
}

void finishScene(HoSceneRegistry &registry, HoScene *scene) {
  scene->loading = 1;
  for (HoElement *element : scene->elements) finishElement(registry, element);
  applyCropGroups(registry, scene);
  createSceneValues(scene);
  scene->camera = registry.findElement(scene, "CAMERA");
  if (scene->isHiddenObject) prepareHiddenObjectScene(registry, scene);
  updateSceneBeforePlay(scene);
  generateTasks(registry, scene);
  scene->loading = 0;
}
