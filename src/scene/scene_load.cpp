// Loading a scene: files, frame template, parents, draw order, template offsets.
#include "scene/scene_load.h"

#include <cstring>

#include "core/numbers.h"
#include "scene/element.h"
#include "scene/scene_file.h"
#include "scene/scene_registry.h"
#include "script/script_context.h"

namespace {

// Thin lookup by name; it gives null for a name the scene has no element for.
HoElement *elementNamed(HoSceneRegistry &registry, HoScene *scene, const char *name) {
  return registry.findElement(scene, name);
}

// Each note is tagged with the file path it came from. All problems are appended first, then all
// pictures, after whatever the check already holds.
void notesToCheck(const HoSceneFileNotes &notes, const std::string &file, HoSceneCheck *check) {
  for (const HoSceneFileProblem &problem : notes.problems) check->problems.push_back({file, problem.line, problem.what});
  for (const HoSceneFileNotes::Picture &picture : notes.pictures) {
    check->pictures.push_back({file, picture.line, picture.texture});
  }
}

// An unknown parent name resolves to null, and so does a name the element gives for itself. Either
// way the element is treated as having no parent by the draw order and the template placement.
void resolveParents(HoSceneRegistry &registry, HoScene *scene) {
  for (HoElement *element : scene->elements) {
    if (!element->parentName) continue;
    HoElement *parent = elementNamed(registry, scene, element->parentName);
    element->parent = parent == element ? nullptr : parent;
  }
}

void addToValue(HoValue &value, float amount) { value.setNumber(value.asNumber() + amount); }

// The scene's own elements without a parent (and the keys of their x and y tracks) move by
// the template root's position; every own z track moves by its depth.
void placeOnTemplate(HoScene *scene, HoElement *root, int32_t ownElements, int32_t ownTracks) {
  // The root's position is read once, before any element is moved, so moving the root itself (when
  // it is among the own elements) does not change the offsets.
  float x = root->x.asNumber(), y = root->y.asNumber(), z = root->z.asNumber();
  // Only the first ownElements entries are moved; elements appended by the frame template come
  // after them and keep their positions.
  for (int32_t i = 0; i < ownElements; i++) {
    HoElement *element = scene->elements[i];
    if (element->parent) continue;
    addToValue(element->x, x);
    addToValue(element->y, y);
    addToValue(element->z, z);
  }
  for (int32_t i = 0; i < ownTracks; i++) {
    HoTrack *track = scene->tracks[i];
    HoElement *element = track->element;
    float offset = 0.0f;
    // z keys move whether or not the element has a parent, while x and y keys move only for
    // parentless elements.
    if (track->target == &element->z) {
      offset = z;
    } else if (!element->parent && track->target == &element->x) {
      offset = x;
    } else if (!element->parent && track->target == &element->y) {
      offset = y;
    }
    // Example: with the root at x 100, a key value of 20 on a parentless element's x track becomes
    // 120.
    for (int32_t k = 0; k < track->keyCount; k++) track->keyValues[k] += offset;
  }
}

}  // namespace

// Example: folder "data/scenes/hall" and local name "zz_door" give
// "data/scenes/hall/zz_door.scene".
std::string sceneFilePath(const HoScene *scene) {
  return std::string(scene->folder) + "/" + scene->localName + ".scene";
}

// source only chooses which file is read; everything it describes is added to target. Notes are
// gathered only when check is non-null.
void readSceneFile(HoSceneRegistry &registry, HoScene *target, const HoScene *source, HoSceneCheck *check) {
  std::string path = sceneFilePath(source);
  char *buffer = nullptr;
  uint32_t size = 0;
  if (!registry.context()->loadFile(path.c_str(), &buffer, &size)) return;
  HoSceneFileNotes notes;
  readSceneText(registry, target, source, buffer, size, check ? &notes : nullptr);
  // The buffer returned by loadFile is owned here and deleted once the text is read.
  delete[] buffer;
  if (!check) return;
  notesToCheck(notes, path, check);
  // Parents are checked against target's elements after this file is read, so a parent that only a
  // later-read file defines is reported.
  for (const HoSceneFileNotes::Line &parent : notes.parents) {
    if (!registry.findElement(target, parent.element->parentName)) {
      check->problems.push_back({path, parent.line, std::string("parent ") + parent.element->parentName +
                                                        " is no element of the scene"});
    }
  }
}

void loadScene(HoSceneRegistry &registry, HoScene *scene, HoSceneCheck *check) {
  readSceneFile(registry, scene, scene, check);
  // Counted before the template is read, so placeOnTemplate touches only what the scene's own file
  // made.
  int32_t ownElements = scene->elements.count();
  int32_t ownTracks = scene->tracks.count();
  bool templated = false;
  HoElement *background = elementNamed(registry, scene, "BACKGROUND");
  // Example: a BACKGROUND of width 799.6 and height 600 asks for the scene "zz_800_600".
  if (scene->isZoomZone && background && !elementNamed(registry, scene, "BACKDROP")) {
    std::string name = "zz_" + std::to_string(roundToInteger(background->width)) + "_" +
                       std::to_string(roundToInteger(background->height));
    HoScene *frame = registry.findScene(name.c_str());
    // A zoom zone that is itself the matching template is not read a second time.
    if (frame && frame != scene) {
      readSceneFile(registry, scene, frame, check);
      templated = true;
    }
  }
  // Parents are resolved after both files are read, so an own element may name a template element
  // as its parent.
  resolveParents(registry, scene);
  buildDrawOrder(scene);
  // BACKGROUND_ROOT is only looked for when a template was read; without it nothing is moved.
  HoElement *root = templated ? elementNamed(registry, scene, "BACKGROUND_ROOT") : nullptr;
  if (root) placeOnTemplate(scene, root, ownElements, ownTracks);
}

void buildDrawOrder(HoScene *scene) {
  HoArray<HoElement> &order = scene->drawOrder;
  order.clear();
  // A grow step of one more than the element count lets the whole order fit in one allocation.
  order.setGrowStep(scene->elements.count() + 1);
  // The flags remain from any earlier build and must be cleared first.
  for (HoElement *element : scene->elements) element->ordered = 0;
  auto add = [&order](HoElement *element) {
    element->ordered = 1;
    order.append(element);
  };
  for (HoElement *element : scene->elements) {
    if (!element->parent) add(element);
  }
  // Passes repeat until one adds nothing. Example: elements C (parent B), B (parent A), A: A goes
  // in as a root, the first pass adds B, the second adds C, and the third adds nothing.
  for (bool added = true; added;) {
    added = false;
    for (HoElement *element : scene->elements) {
      // parent is non-null here, because every element without a parent was already marked in the
      // loop above.
      if (!element->ordered && element->parent->ordered) {
        add(element);
        added = true;
      }
    }
  }
  // What remains are elements whose parent chain never reaches a listed element, as in a cycle.
  for (HoElement *element : scene->elements) {
    if (!element->ordered) add(element);
  }
}
