// appendValueText and the number form.
#include "script/value_text.h"

#include <charconv>

#include "script/format.h"
#include "script/script.h"
#include "script/script_context.h"

namespace {

// A null scene skips the separator, but an empty scene text still writes it: an element with no
// scene prints as "$:door". A null name writes only the prefix.
void appendNamed(std::string &out, const char *prefix, const char *scene, const char *name) {
  out += prefix;
  if (scene) {
    out += scene;
    out += ':';
  }
  if (name) out += name;
}

// Functions, tasks and events are named by the scene of the script that owns them.
template <typename T>
void appendObject(std::string &out, const char *prefix, const T *object) {
  appendNamed(out, prefix, object->script->sceneName, object->name);
}

}  // namespace

void appendNumberText(std::string &out, float value) {
  // Example: 2.5 gives 250 hundredths, 250 % 100 is 50, so "2.50" is printed; 2.999 gives 299.9,
  // rounding to 300, so it is whole and prints "3". The NaN test and the ±9.2e18 bounds keep the
  // int64 cast defined; NaN and huge values go to to_chars.
  double hundredths = static_cast<double>(value) * 100.0;
  bool whole =
      hundredths == hundredths && hundredths > -9.2e18 && hundredths < 9.2e18 &&
      static_cast<int64_t>(hundredths > 0 ? hundredths + 0.5 : hundredths - 0.5) % 100 == 0;
  if (whole) {
    appendInteger(out, roundToInteger(value));
    return;
  }
  char digits[64];
  std::to_chars_result end = std::to_chars(digits, digits + sizeof digits,
                                           static_cast<double>(value), std::chars_format::fixed, 2);
  out.append(digits, end.ptr);
}

void appendValueText(HoScriptContext *context, std::string &out, const HoValue &value) {
  HoScriptHost *host = context->host();
  const HoValue *shown = &value;
  // Only one level of variable reference is followed.
  if (shown->kind == kValueVariable) shown = shown->variable->value;
  if (shown->kind == kValueEmpty) {
    out += '?';
    return;
  }
  if (shown->kind == kValueNumber) return appendNumberText(out, shown->number);
  // A null payload prints "?" for the kinds up to events, texts included; a null list, block or
  // reference prints nothing.
  if (!shown->pointer) {
    if (shown->kind <= kValueEvent) out += '?';
    return;
  }
  switch (shown->kind) {
    case kValueText:
      out += shown->text;
      break;
    case kValueElement: {
      HoScene *scene = host->elementScene(shown->element);
      appendNamed(out, "$", scene ? host->sceneName(scene) : "", host->elementName(shown->element));
      break;
    }
    case kValueGroup:
      appendNamed(out, "$$", nullptr, host->groupName(shown->group));
      break;
    case kValueScene:
      appendNamed(out, "c'", nullptr, host->sceneName(shown->scene));
      break;
    case kValueItem:
      appendNamed(out, "^", nullptr, host->itemName(shown->item));
      break;
    case kValueSound:
      appendNamed(out, "s'", nullptr, host->soundPath(shown->sound));
      break;
    case kValueFunction:
      appendObject(out, "&", shown->function);
      break;
    case kValueTask:
      appendObject(out, "@", shown->task);
      break;
    case kValueEvent:
      appendObject(out, "!", shown->event);
      break;
    default:
      break;
  }
}
