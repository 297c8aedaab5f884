// Generated task declarations and the variables that tie elements to the scenes their
// names point at.
#include "scene/scene_tasks.h"

#include <cstring>
#include <string>

#include "engine/system/system.h"
#include "scene/element.h"
#include "scene/scene_registry.h"
#include "script/parser.h"
#include "script/script.h"
#include "script/script_context.h"

namespace {

// This is true when text begins with prefix. An empty prefix matches any text.
bool startsWith(const char *text, const char *prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The check matches "key_02", but not "key_2" or "02", which is shorter than three characters.
bool hasTwoDigitSuffix(const std::string &name) {
  size_t n = name.size();
  return n >= 3 && name[n - 3] == '_' && name[n - 2] >= '0' && name[n - 2] <= '9' && name[n - 1] >= '0' &&
         name[n - 1] <= '9';
}

struct Generator {
  HoSceneRegistry &registry;
  HoScene *scene;

  // The text goes in front of the script root's commands, ahead of everything the scene's files
  // gave.
  void parse(const std::string &text, const char *sourceName) {
    HoScript *script = scene->script;
    parseText(script, text.c_str(), script->root.commands, sourceName, HoInsert::kAtFront);
  }

  // "task|action NAME $ELEMENT { include INCLUDE }"
  void declare(const char *kind, const std::string &name, const char *element, const char *include) {
    // For example, kind "task", name "key" and element "key_02" give "task key $key_02 { include
    // task_inventory }", with the source "inline task_inventory".
    parse(std::string(kind) + " " + name + " $" + element + " { include " + include + " }",
          (std::string("inline ") + include).c_str());
  }

  // A variable of the element's own table.
  HoValue *variable(HoElement *element, const char *name) {
    return findListVariable(registry.context(), element->variables, name)->value;
  }

  // The task just declared for the element, as a value in the sub-scene's script.
  void linkTask(HoScene *target, const char *variable, const char *task) {
    if (!target || !target->script) return;
    // The task is found in this scene's script, where it has just been declared. It is then stored
    // in the target scene's variable so the sub-scene's script can reach it.
    HoTask *declared = findTask(scene->script, task);
    findVariable(target->script, variable)->value->set(kValueTask, declared);
  }

  // Every element of an item counts toward its total: a stack of three elements makes an
  // item of three pieces, a name with a two-digit suffix one part of a multi-part item.
  void inventoryItem(HoElement *element) {
    // "key_02" gives multiPart true and item "key"; "key" stays "key". The task is declared under
    // the item name even when no inventory item of that name exists.
    std::string name = element->name;
    bool multiPart = hasTwoDigitSuffix(name);
    std::string item = multiPart ? name.substr(0, name.size() - 3) : name;
    if (HoInventoryItem *found = registry.context()->host()->findItem(registry.intern(item.c_str()))) {
      element->inventory.set(kValueItem, found);
      registry.countItemElement(found, multiPart);
    }
    declare("task", item, element->name, "task_inventory");
  }

  void portal(HoElement *element) {
    const char *name = element->name;
    // The scene is named by what follows "portal_", so "portal_hall" looks up "hall". Whatever
    // findScene returns goes to both portalScene and portal_scene.
    HoScene *target = registry.findScene(name + std::strlen("portal_"));
    element->portalScene = target;
    variable(element, "portal_scene")->set(kValueScene, target);
    static const struct {
      const char *file;
      float pointer;
    } kDirections[] = {{"up", 2}, {"down", 7}, {"left", 6}, {"right", 3}, {"back", 7}};
    // The element's file name picks the pointer index. A file name found in no row leaves
    // pointer_index untouched, and "back" also marks a back portal.
    for (const auto &direction : kDirections) {
      if (std::strcmp(element->fileName, direction.file) != 0) continue;
      variable(element, "pointer_index")->setNumber(direction.pointer);
      if (std::strcmp(direction.file, "back") == 0) element->backPortal = 1;
    }
    declare("action", name, name, "task_portal");
  }

  void hiddenObjectTask(HoElement *element, const std::string &fullName) {
    HoScene *target = registry.findScene(fullName.c_str());
    element->hiddenObjectScene = target;
    const char *name = element->name;
    // Unlike declare, this text has an init block that sets #@.ho_scene from fullName, placed
    // before the include of task_ho.
    parse(std::string("task ") + name + " $" + name + " { \n init { \n set #@.ho_scene c'" + fullName +
              " \n } \n include task_ho \n }",
          "inline task_ho");
    linkTask(target, "#ho_task", name);
  }

  void zoomZoneTask(HoElement *element, const std::string &fullName) {
    HoScene *target = registry.findScene(fullName.c_str());
    element->zoomZoneScene = target;
    variable(element, "zz_scene")->set(kValueScene, target);
    declare("task", element->name, element->name, "task_zz");
    linkTask(target, "#zz_task", element->name);
  }

  // The object's list text is "%s_%s" of the parent scene and the name up to its "|".
  void hiddenObject(HoElement *element) {
    // An element gets its hidden-object state once, and the state is kept on later calls. Only
    // names that begin with "ho_" go on to the localization check.
    if (!element->hiddenObject) element->hiddenObject = registry.newHiddenObjectState(element);
    if (!startsWith(element->name, "ho_")) return;
    std::string name = element->name;
    name = name.substr(0, name.find('|'));
    // For parent "room" and element "ho_cup|2", the key is "room_ho_cup". With no parent it is
    // "ho_cup".
    std::string key = scene->parent ? std::string(scene->parent->name) + "_" + name : name;
    if (!registry.hasLocalizedText(key.c_str())) KSystem::log("Missing localization for %s", key.c_str());
  }

  void element(HoElement *element) {
    const char *name = element->name;
    const char *file = element->fileName;
    // For scene "hall" and element "zz_desk", fullName is "hall_zz_desk". That is the scene looked
    // up for zz_, ho files and mg_, and the tooltip key for iz_.
    std::string fullName = std::string(scene->name) + "_" + name;
    // The rules are separate ifs, so one element can match several of them and get several
    // declarations.
    if (scene->isLocation && startsWith(name, "iz_")) {
      element->tooltipKey = registry.intern(fullName.c_str());
      declare("action", name, name, "task_iz");
    }
    if (std::strcmp(file, "inventory") == 0) inventoryItem(element);
    if ((scene->isLocation || scene->isZoomZone) && startsWith(name, "portal_")) portal(element);
    if (scene->isLocation && std::strcmp(file, "ho") == 0) hiddenObjectTask(element, fullName);
    if (scene->isLocation && startsWith(name, "zz_")) zoomZoneTask(element, fullName);
    if (startsWith(name, "dialog_")) declare("task", name, name, "task_dialog");
    if (scene->isLocation && startsWith(name, "mg_")) {
      variable(element, "goto_scene")->set(kValueScene, registry.findScene(fullName.c_str()));
    }
    if (scene->isHiddenObject &&
        (startsWith(name, "ho_") || startsWith(name, "picked_ho_") || startsWith(name, "target_"))) {
      hiddenObject(element);
    }
  }
};

}  // namespace

void generateTasks(HoSceneRegistry &registry, HoScene *scene) {
  // The generator holds only the registry and the scene, so one generator serves every element of
  // the walk.
  Generator generator{registry, scene};
  // The list may not change under the walk: generated texts only add script objects.
  for (int32_t i = 0; i < scene->elements.count(); i++) generator.element(scene->elements[i]);
}

void prepareHiddenObjectScene(HoSceneRegistry &registry, HoScene *scene) {
  HoScript *script = scene->script;
  for (const char *name : {"ho_finished", "ho_take", "ho_untake", "ho_found", "ho_placed", "ho_punishment",
                           "ho_do_init"}) {
    // The results of these lookups are not kept. Each lookup is made on the scene's script before
    // the registry binds the scene.
    findEvent(script, name);
  }
  findVariable(script, "#ho_found_object");
  registry.bindHiddenObjectScene(scene);
}
