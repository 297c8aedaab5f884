// resolveParameter: the structure of a written parameter (properties, indexing, scene-object
// references) and the simple forms (prefixes, typed quotes, numbers, names by letter).
#include "script/resolve.h"

#include <string>
#include <string_view>

#include "core/configuration.h"
#include "script/command.h"
#include "script/format.h"
#include "script/parser.h"
#include "script/script.h"
#include "script/script_context.h"

namespace {

using std::string_view;

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
// A leading '-' counts only before a digit, so "-" or "-x" is not a number.
inline bool startsNumber(string_view text) {
  return !text.empty() &&
         (isDigit(text[0]) || (text[0] == '-' && text.size() > 1 && isDigit(text[1])));
}

// Digits accumulate ("." starts the fraction), each "-" flips the sign, each "f" scales by
// 0.1 and each "t" by 0.01; anything else is skipped. So 5f is 0.5 and 25t is 0.25.
float readNumber(string_view text) {
  // For example, "-1.5f" builds 1.5, flips the sign and scales by 0.1, giving -0.15. "2.5t" gives
  // 0.025. A '-' anywhere flips the sign, so "1-2" is -12.
  double value = 0.0, weight = 1.0, factor = 1.0, sign = 1.0;
  bool fraction = false;
  for (char c : text) {
    if (isDigit(c)) {
      if (fraction) {
        weight *= 0.1;
        value += (c - '0') * weight;
      } else {
        value = value * 10.0 + (c - '0');
      }
    } else if (c == '.') {
      fraction = true;
    } else if (c == '-') {
      sign = -sign;
    } else if (c == 'f') {
      factor *= 0.1;
    } else if (c == 't') {
      factor *= 0.01;
    }
  }
  return static_cast<float>(sign * value * factor);
}

// structured splits off the nesting forms, simple handles prefixes and numbers, and byLetter looks
// up names in the current script, its scene or the host.
class Resolver {
 public:
  explicit Resolver(HoScript *script)
      : script_(script), context_(script->context), host_(script->context->host()) {}

  void structured(char letter, string_view text, HoValue *slot);
  void simple(char letter, string_view text, HoValue *slot);

 private:
  void property(char letter, string_view text, size_t dot, HoValue *slot);
  void index(char letter, string_view text, size_t close, HoValue *slot);
  void sceneObject(char letter, string_view text, size_t colons, HoValue *slot);
  void byLetter(char letter, string_view text, HoValue *slot);
  void variable(string_view text, HoValue *slot);
  void constant(string_view key, HoValue *slot);
  bool splitScene(string_view &text, HoScene *&scene);
  bool splitScript(string_view &text, HoScript *&script);
  // When the context has no global script, global names fall back to the current script.
  HoScript *global() const { return context_->globalScript ? context_->globalScript : script_; }
  const char *intern(string_view text) { return context_->intern(text.data(), text.size()); }
  void error(const std::string &message) {
    // Passing 0 as the line gives the plain "Error: " prefix without a source name.
    reportScriptError(0, message.c_str(), script_, nullptr);
  }

  HoScript *script_;
  HoScriptContext *context_;
  HoScriptHost *host_;
};

void Resolver::structured(char letter, string_view text, HoValue *slot) {
  // Number text is never split, so a '.' inside -1.5 is not read as a property.
  if (!startsNumber(text)) {
    // The scan runs from the end, so the last '.', ']' or '::' is the outermost form. "a.b[c].d"
    // splits first into base "a.b[c]" and property "d"; that base then splits at ']'.
    for (size_t k = text.size(); k-- > 0;) {
      char c = text[k];
      if (c == '.') return property(letter, text, k, slot);
      if (c == ']') return index(letter, text, k, slot);
      // A single ':' is not split here. It is left to the scene prefixes read in byLetter.
      if (c == ':' && k > 0 && text[k - 1] == ':') return sceneObject(letter, text, k - 1, slot);
    }
  }
  simple(letter, text, slot);
}

void Resolver::property(char letter, string_view text, size_t dot, HoValue *slot) {
  HoPropertyRef *ref = context_->newRecord<HoPropertyRef>();
  // The base keeps the caller's letter. The property name is interned without further resolution.
  structured(letter, text.substr(0, dot), &ref->base);
  ref->name = intern(text.substr(dot + 1));
  slot->set(kValueProperty, ref);
}

void Resolver::index(char letter, string_view text, size_t close, HoValue *slot) {
  size_t open = text.rfind('[', close);
  // Without a '[', the error is reported and the whole text is resolved as a simple form.
  if (open == string_view::npos) {
    error("Invalid indexing - missing [");
    return simple(letter, text, slot);
  }
  HoIndexRef *ref = context_->newRecord<HoIndexRef>();
  structured(letter, text.substr(0, open), &ref->base);
  string_view inside = text.substr(open + 1, close - open - 1);
  // A comma splits the inside into two indices. Each resolves with letter 'v', so a plain number
  // stays a number.
  size_t comma = inside.rfind(',');
  if (comma == string_view::npos) {
    structured('v', inside, &ref->first);
  } else {
    structured('v', inside.substr(0, comma), &ref->first);
    structured('v', inside.substr(comma + 1), &ref->second);
    ref->hasSecond = true;
  }
  slot->set(kValueIndex, ref);
}

// Maps the parameter's letter to the kind of scene object that a '::' reference names. Other
// letters need a prefix on the name.
int32_t objectKindOfLetter(char letter) {
  switch (letter) {
    case 'a':
      return kValueEvent;
    case 'e':
      return kValueElement;
    case 'f':
      return kValueFunction;
    case 'g':
      return kValueGroup;
    case 't':
      return kValueTask;
    case 'v':
      return kValueVariable;
    default:
      return kValueEmpty;
  }
}

void Resolver::sceneObject(char letter, string_view text, size_t colons, HoValue *slot) {
  string_view scenePart = text.substr(0, colons);
  string_view name = text.substr(colons + 2);
  int32_t kind = objectKindOfLetter(letter);
  if (!name.empty()) {
    char second = name.size() > 1 ? name[1] : 0;
    // A prefix on the name overrides the letter. '#' and a lone '$' keep the prefix as part of the
    // variable name; "#%" drops its '#'. "$$" names a group and "$%" an element. For example,
    // "hall::@door" is the task "door" in scene hall.
    switch (name[0]) {
      case '!':
        kind = kValueEvent, name.remove_prefix(1);
        break;
      case '#':
        kind = kValueVariable;
        if (second == '%') name.remove_prefix(1);
        break;
      case '$':
        if (second == '$') {
          kind = kValueGroup, name.remove_prefix(2);
        } else if (second == '%') {
          kind = kValueElement, name.remove_prefix(1);
        } else {
          kind = kValueVariable;
        }
        break;
      case '&':
        kind = kValueFunction, name.remove_prefix(1);
        break;
      case '@':
        kind = kValueTask, name.remove_prefix(1);
        break;
      default:
        break;
    }
  }
  if (kind == kValueEmpty) {
    error("Invalid scene object type");
    return simple(letter, text, slot);
  }
  HoSceneObjectRef *ref = context_->newRecord<HoSceneObjectRef>();
  ref->objectKind = kind;
  // An empty scene part, as in "::name", means the script's own scene. Any other scene part
  // resolves with letter 'c'.
  if (scenePart.empty()) {
    ref->scene.set(kValueScene, script_->scene);
  } else {
    structured('c', scenePart, &ref->scene);
  }
  // A name starting with '%' is resolved as a variable reference instead of being stored as text.
  if (!name.empty() && name[0] == '%') {
    simple('v', name, &ref->name);
  } else {
    ref->name.setText(intern(name));
  }
  slot->set(kValueSceneObject, ref);
}

void Resolver::simple(char letter, string_view text, HoValue *slot) {
  // Empty text or '?' leaves the slot empty.
  if (text.empty() || text[0] == '?') return slot->clear();
  char second = text.size() > 1 ? text[1] : 0;
  // '#', '%' and a lone '$' keep their prefix, because variable names include it; every other
  // prefix is removed. Any other first character followed by a quote becomes the letter, so
  // "s'door" resolves as the sound data/sounds/door.wav.
  switch (text[0]) {
    case '!':
      letter = 'a', text.remove_prefix(1);
      break;
    case '$':
      if (second == '$') {
        letter = 'g', text.remove_prefix(2);
      } else {
        letter = 'v';
      }
      break;
    case '#':
    case '%':
      letter = 'v';
      break;
    case '&':
      letter = 'f', text.remove_prefix(1);
      break;
    case '@':
      letter = 't', text.remove_prefix(1);
      break;
    case '^':
      letter = 'i', text.remove_prefix(1);
      break;
    case '~':
      letter = 'x', text.remove_prefix(1);
      break;
    default:
      if (second == '\'') letter = text[0], text.remove_prefix(2);
      break;
  }
  // Numbers win over every letter, so "e'12" becomes the number 12, not an element.
  if (startsNumber(text)) return slot->setNumber(readNumber(text));
  byLetter(letter, text, slot);
}

// "scene:rest" selects that scene; false (the slot stays empty) when it names no scene.
bool Resolver::splitScene(string_view &text, HoScene *&scene) {
  // Only the first ':' splits. Text without one keeps the caller's scene.
  size_t colon = text.find(':');
  if (colon == string_view::npos) return true;
  scene = host_->findScene(std::string(text.substr(0, colon)).c_str());
  text.remove_prefix(colon + 1);
  return scene != nullptr;
}

bool Resolver::splitScript(string_view &text, HoScript *&script) {
  HoScene *scene = nullptr;
  if (!splitScene(text, scene)) return false;
  // Without a scene prefix, script keeps the caller's value. The result is false when the named
  // scene has no script.
  if (scene) script = host_->sceneScript(scene);
  return script != nullptr;
}

void Resolver::byLetter(char letter, string_view text, HoValue *slot) {
  // Any lookup that fails or returns early leaves the slot empty.
  slot->clear();
  HoScript *script = script_;
  HoScene *scene = script_->scene;
  switch (letter) {
    case 'a':
      if (!splitScript(text, script)) return;
      // After the optional scene, a leading '!' picks the event from the global script.
      if (!text.empty() && text[0] == '!') script = global(), text.remove_prefix(1);
      return slot->set(kValueEvent, findEvent(script, intern(text)));
    case 'c':
      return slot->set(kValueScene, host_->findScene(std::string(text).c_str()));
    case 'e':
      if (!splitScene(text, scene)) return;
      return slot->set(kValueElement, host_->findElement(scene, intern(text)));
    case 'f': {
      if (!splitScript(text, script)) return;
      if (!text.empty() && text[0] == '&') script = global(), text.remove_prefix(1);
      const char *name = intern(text);
      // A function named like a command is reported but still looked up.
      if (findCommandSpec(name)) {
        error(
            formatText("Command name used as name of function - %s:%s", {script->sceneName, name}));
      }
      return slot->set(kValueFunction, findFunction(script, name));
    }
    case 'g':
      if (!splitScene(text, scene)) return;
      return slot->set(kValueGroup, host_->findGroup(scene, intern(text)));
    case 'i':
      return slot->set(kValueItem, host_->findItem(intern(text)));
    case 'm': {
      // For example, "m'theme" gives data/music/theme.ogg.
      std::string path = "data/music/" + std::string(text) + ".ogg";
      return slot->set(kValueSound, host_->findSound(path.c_str()));
    }
    case 's': {
      // A '!' anywhere in the name selects the voice folder over the sounds folder.
      const char *folder = text.find('!') != string_view::npos ? "data/voice/" : "data/sounds/";
      std::string path = folder + std::string(text) + ".wav";
      return slot->set(kValueSound, host_->findSound(path.c_str()));
    }
    case 't':
      if (!splitScript(text, script)) return;
      return slot->set(kValueTask, findTask(script, intern(text)));
    case 'v':
      return variable(text, slot);
    case 'x':
      return slot->setText(intern(text));
    // An unknown letter is reported and leaves the slot empty.
    default:
      error(formatText("Cannot resolve parameter of type %c: %s", {letter, std::string(text)}));
  }
}

void Resolver::variable(string_view text, HoValue *slot) {
  char prefix = text.empty() ? 0 : text[0];
  if (prefix != '#' && prefix != '$' && prefix != '%') {
    error(formatText("Variable reference must start with %% or $ or # - %s", {std::string(text)}));
    return;
  }
  HoScript *script = script_;
  std::string name(text);
  size_t colon = text.find(':');
  // A ':' names a scene. For example, "#hall:count" looks up "#count" in the script of scene hall.
  // An unknown scene, or one without a script, leaves the slot empty.
  if (colon != string_view::npos) {
    HoScene *scene = host_->findScene(std::string(text.substr(1, colon - 1)).c_str());
    script = scene ? host_->sceneScript(scene) : nullptr;
    if (!script) return;
    name = prefix + std::string(text.substr(colon + 1));
  }
  char second = name.size() > 1 ? name[1] : 0;
  // A '%' variable is accepted only while the context has a current scope.
  if (prefix == '%' && !context_->currentScope) {
    error(formatText("Local variable outside special block - %s", {name}));
    return;
  }
  // Names starting "##", "#$", "#@" or "#^" are always looked up in the global script, even after
  // a scene prefix.
  if (prefix == '#' && (second == '#' || second == '$' || second == '@' || second == '^')) {
    script = global();
  }
  // "#!" and "#?" read the game configuration instead of a variable. Both prefix characters are
  // dropped, so "#!speed" reads the key "speed".
  if (prefix == '#' && (second == '!' || second == '?')) {
    return constant(string_view(name).substr(2), slot);
  }
  HoVariable *found = findVariable(script, intern(name));
  // An unknown variable leaves the slot empty.
  if (found) slot->set(kValueVariable, found);
}

// A "#!" or "#?" constant: the value of that key of "data/game.cfg", fixed now.
void Resolver::constant(string_view key, HoValue *slot) {
  const HoConfiguration *config = context_->gameConfig;
  if (!config) return;
  const HoConfigEntry *entry = config->findEntry(std::string(key).c_str());
  if (!entry) return;
  // longText is preferred when present. Numeric text stores the entry's real value, non-empty text
  // is stored interned, and empty text leaves the slot empty.
  const char *text = entry->longText ? entry->longText : entry->shortText;
  if (startsNumber(text)) return slot->setNumber(entry->real);
  if (text[0] != 0) slot->setText(context_->intern(text));
}

}  // namespace

void resolveParameter(HoScript *script, char letter, const char *text, HoValue *slot) {
  Resolver resolver(script);
  // A null text resolves like empty text and leaves the slot empty.
  resolver.structured(letter, text ? string_view(text) : string_view(), slot);
}
