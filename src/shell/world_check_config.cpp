// Configuration checks: the numeric keys of game.cfg, and the scene list.
#include "shell/world_check_config.h"

#include <cstring>
#include <map>
#include <string>

#include "core/line_reader.h"
#include "engine/files/resource.h"
#include "engine/system/system.h"
#include "scene/scene_load.h"
#include "scene/scene_registry.h"

namespace {

enum class Kind { kInteger, kReal };

struct Key {
  const char *name;
  Kind kind;
};

// The keys of game.cfg that the engine reads as numbers.
const Key kNumericKeys[] = {
    {"game.is_survey", Kind::kInteger},
    {"textures.use_atlas", Kind::kInteger},
    {"textures.use_dds", Kind::kInteger},
    {"ho.color.normal_r", Kind::kInteger},
    {"ho.color.normal_g", Kind::kInteger},
    {"ho.color.normal_b", Kind::kInteger},
    {"ho.color.complex_r", Kind::kInteger},
    {"ho.color.complex_g", Kind::kInteger},
    {"ho.color.complex_b", Kind::kInteger},
    {"ho.color.hidden_r", Kind::kInteger},
    {"ho.color.hidden_g", Kind::kInteger},
    {"ho.color.hidden_b", Kind::kInteger},
    {"hud.ho.disappear_speed", Kind::kReal},
    {"hud.ho.disappear_phase", Kind::kReal},
    {"hud.ho.disappear_scale", Kind::kReal},
    {"hud.ho.disappear_min_x", Kind::kReal},
    {"hud.ho.disappear_clamp_start", Kind::kReal},
    {"hud.ho.disappear_clamp_factor", Kind::kReal},
    {"hud.ho.disappear_type", Kind::kReal},
    {"hud.ho.found_alpha", Kind::kReal},
    {"hud.ho.inventory_font", Kind::kInteger},
    {"hud.ho.strikeout_offset_y", Kind::kReal},
    {"hud.inventory.font", Kind::kInteger},
    {"hud.inventory.visible_items", Kind::kInteger},
    {"hud.inventory.picking_anim_time", Kind::kReal},
    {"hud.inventory.animate_from", Kind::kInteger},
    {"hud.inventory.animate_to", Kind::kInteger},
    {"hud.inventory.scroll_speed", Kind::kReal},
    {"hud.inventory.x_range", Kind::kReal},
    {"hud.inventory.y_range_in", Kind::kReal},
    {"hud.inventory.y_range_out", Kind::kReal},
    {"hud.inventory.slideout_timeout", Kind::kReal},
    {"hud.inventory.w", Kind::kReal},
    {"hud.inventory.h", Kind::kReal},
    {"hud.inventory.dx", Kind::kReal},
    {"hud.inventory.bound1", Kind::kReal},
    {"hud.inventory.bound2", Kind::kReal},
    {"hud.inventory.upscale_size", Kind::kReal},
    {"hud.inventory.upscale_speed", Kind::kReal},
    {"hud.inventory.upscale_ps_factor", Kind::kReal},
    {"hud.inventory.taken_upscale_speed", Kind::kReal},
    {"hud.msg.fade_time", Kind::kReal},
    {"hud.msg.default_time", Kind::kReal},
    {"hud.overclick.timeout", Kind::kReal},
    {"hud.overclick.count", Kind::kInteger},
    {"hud.overclick.pause", Kind::kReal},
    {"hud.tooltip.font", Kind::kInteger},
    {"journal.title.height", Kind::kReal},
    {"journal.text.height", Kind::kReal},
    {"pointers.lights.timeout", Kind::kReal},
    {"placeholder_sound.ignore", Kind::kInteger},
    {"placeholder_sound.size", Kind::kInteger},
    {"scenes.transition.camera_zoom", Kind::kReal},
    {"scenes.zoom_zones.camera_scale", Kind::kReal},
    {"scenes.zoom_zones.camera_zoom", Kind::kReal},
    {"scenes.zoom_zones.zoom_scale", Kind::kReal},
    {"scenes.zoom_zones.zoom_alpha", Kind::kReal},
    {"scenes.zoom_zones.transition", Kind::kInteger},
};

// Whether the number parsers read value as written: a sign, digits, and for reals one
// fraction; short enough to be parsed at all.
bool wellFormed(const std::string &value, Kind kind) {
  // Values of 32 characters or more are refused before any character is looked at, so a 32-digit
  // integer fails even though each character is a digit.
  if (value.size() >= 32) return false;
  // A single leading minus is allowed. An empty value reads its terminating zero here, the loop
  // never runs, and the false digit flag refuses it.
  size_t at = value[0] == '-' ? 1 : 0;
  bool digits = false, dot = false;
  for (; at < value.size(); at++) {
    char c = value[at];
    if (c >= '0' && c <= '9') {
      // At least one digit must appear somewhere, so "-" or "." alone is refused while "1." and
      // ".5" pass as reals.
      digits = true;
    } else if (c == '.' && kind == Kind::kReal && !dot) {
      // Only reals take a dot, and only one: "-12.5" passes as a real but fails as an integer, and
      // "1.2.3" fails as either.
      dot = true;
    } else {
      return false;
    }
  }
  return digits;
}

// Linear search over the table by exact name; keys not listed give null, and their values are
// never checked.
const Key *numericKey(const std::string &name) {
  for (const Key &key : kNumericKeys) {
    if (name == key.name) return &key;
  }
  return nullptr;
}

// True when the resource system can stat the path resolved under the game's data folder.
bool dataFileExists(const std::string &path) {
  KResourceStat status;
  return KResource::stat(KSystem::makeDataPath(path.c_str()), &status);
}

}  // namespace

void checkGameConfigText(const char *path, const char *text, HoDataProblems &problems) {
  HoLineReader reader;
  reader.open(text);
  std::map<std::string, int32_t> seen;
  while (reader.nextLine()) {
    const char *line = reader.line();
    int32_t number = reader.lineNumber();
    // Empty lines and lines starting with ";" are comments and set nothing.
    if (line[0] == 0 || line[0] == ';') continue;
    const char *equals = std::strchr(line, '=');
    if (!equals) {
      problems.push_back({path, number, "line without \"=\" sets nothing"});
      continue;
    }
    // The key is everything before the first "=" and the value everything after it, both taken
    // exactly as written, spaces included.
    std::string key(line, static_cast<size_t>(equals - line)), value(equals + 1);
    auto [first, isNew] = seen.emplace(key, number);
    if (!isNew) {
      problems.push_back({path, number, "key " + key + " repeats line " + std::to_string(first->second) +
                                            "; the first value is used"});
      // A repeated key's value is not checked, since the first value is the one used.
      continue;
    }
    const Key *numeric = numericKey(key);
    // Only keys in kNumericKeys have their values checked, each against its own kind.
    if (numeric && !wellFormed(value, numeric->kind)) {
      problems.push_back({path, number, "value \"" + value + "\" of " + key + " is not " +
                                            (numeric->kind == Kind::kInteger ? "an integer" : "a number")});
    }
  }
}

// Entries register in file order, after "game"; a registered entry's scene is the next one.
void checkSceneListText(const char *path, const char *text, HoSceneRegistry &registry, HoDataProblems &problems) {
  HoLineReader reader;
  reader.open(text);
  int32_t next = 1;  // scenes()[0] is "game"
  while (reader.nextLine()) {
    const char *line = reader.line();
    int32_t number = reader.lineNumber();
    if (line[0] == 0 || line[0] == ';') continue;
    const char *equals = std::strchr(line, '=');
    // A leading "=" is accepted, so "=forest/hall" and "forest/hall" are both scene paths; any
    // text before "=" is refused.
    if (equals && equals != line) {
      problems.push_back({path, number, "entry with a key before \"=\" is no scene path"});
      continue;
    }
    // The path, after "=" or the whole line, must contain "/" to count as a scene entry.
    if (!std::strrchr(equals ? equals + 1 : line, '/')) {
      problems.push_back({path, number, "scene path without \"/\" registers nothing"});
      continue;
    }
    // Each accepted entry takes the next registered scene in turn. The pairing of lines with
    // scenes holds only while the rules above accept exactly the entries the registry registered.
    HoScene *scene = registry.scenes().get(next++);
    // With no scene left in the registry, the remaining lines are not checked.
    if (!scene) break;
    std::string script = std::string(scene->folder) + "/" + scene->localName + ".script";
    std::string file = sceneFilePath(scene);
    // A scene is reported only when both its script and its scene file are missing; either one
    // alone is enough.
    if (!dataFileExists(script) && !dataFileExists(file)) {
      problems.push_back({path, number, "scene " + std::string(scene->name) + " has neither " + script + " nor " + file});
    }
  }
}
