// --check of text keys: element text keys and the keys that scripts write out, looked up in
// the localization workbook.
#include "shell/world_check_texts.h"

#include <set>
#include <string>

#include "scene/element.h"
#include "scene/scene.h"
#include "scene/scene_load.h"
#include "scene/scene_registry.h"
#include "script/command.h"
#include "script/script.h"
#include "text/localization.h"

namespace {

constexpr int32_t kUtf8 = 1;

// The position of the text key among a command's parameters, or -1 for other commands.
// get_local_text is left out: asking for a key that may be missing is a fair question.
int32_t keyPosition(const HoCommand &command) {
  const std::string name = command.spec->name;
  if (name == "msg" || name == "msg_top") return 0;
  if (name == "set_tooltip") return 1;
  return -1;
}

struct KeyWalk {
  HoLocalization &texts;
  std::set<std::string> &missing;

  void list(const HoArray<HoCommand> &commands) {
    for (const HoCommand *command : commands) {
      int32_t at = keyPosition(*command);
      // Keys held by variables are only known at run time; written words are checked.
      if (at >= 0 && at < command->spec->parameterCount) {
        const char *key = command->parameters[at].asText();
        if (key && *key && !texts.text(key, kUtf8)) missing.insert(key);
      }
      for (int32_t i = 0; i < command->spec->parameterCount; i++) {
        const HoValue &parameter = command->parameters[i];
        if (parameter.kind == kValueBlock && parameter.block) list(parameter.block->commands);
      }
    }
  }
};

}  // namespace

void checkTextKeys(HoSceneRegistry &scenes, HoLocalization &texts, HoDataProblems &problems) {
  // Without a workbook every key would be named; its own problem is reported already.
  if (texts.entries().count() == 0) return;
  for (HoScene *scene : scenes.scenes()) {
    std::set<std::string> missing;
    for (HoElement *element : scene->elements) {
      const char *key = element->text.textKey.asText();
      if (key && *key && !texts.text(key, kUtf8)) missing.insert(key);
    }
    for (const std::string &key : missing) {
      problems.push_back({sceneFilePath(scene), 0, "text key " + key + " is not in the workbook"});
    }
    missing.clear();
    if (scene->script) KeyWalk{texts, missing}.list(scene->script->root.commands);
    std::string script = std::string(scene->folder) + "/" + scene->localName + ".script";
    for (const std::string &key : missing) {
      problems.push_back({script, 0, "text key " + key + " is not in the workbook (written in this scene's scripts)"});
    }
  }
}
