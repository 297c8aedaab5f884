// HoWorld's texts: the character sets, the fonts and the localization table read in their
// build order, every table entry published as two global script variables, and the script
// commands' view of the table.
#include <string>

#include "engine/system/encoding.h"
#include "script/script.h"
#include "shell/world.h"
#include "text/localization.h"

namespace {

// A damaged workbook or font is a data error: --check and --console report it like a script error.
void reportTextProblem(void *user, const char *text) {
  static_cast<HoScriptContext *>(user)->reportError(text);
}

// "##txt_KEY" holds the key and "##KEY" the text; neither is saved with a game (they come
// from the workbook), and a later row with the same key overwrites both.
void publishEntry(HoScript *global, const HoLocalizedText &entry) {
  std::string name = std::string("##txt_") + entry.key;
  HoVariable *keyVariable = findVariable(global, name.c_str());
  keyVariable->value->setText(entry.key);
  keyVariable->serialise = 0;
  name = std::string("##") + entry.key;
  HoVariable *textVariable = findVariable(global, name.c_str());
  textVariable->value->setText(entry.text);
  textVariable->serialise = 0;
}

}  // namespace

void HoWorld::loadTexts() {
  localization_.setReporter(&reportTextProblem, &context_);
  localization_.loadCharacterSets();
  fonts_.setReporter(&reportTextProblem, &context_);
  fonts_.load(gameConfig_->getInteger("textures.use_dds", 0) == 1);
  localization_.loadTable();
  if (HoScript *global = context_.globalScript) {
    for (HoLocalizedText *entry : localization_.entries()) publishEntry(global, *entry);
  }
  commands_.setLocalization(&localization_);
}

const char *HoWorldCommands::localText(const char *key) {
  return localization_ ? localization_->text(key, KEncoding::kUtf8) : nullptr;
}
