// deref for variables, list entries, object properties and scene-object references.
#include "script/deref.h"

#include <cstring>

#include "script/script.h"
#include "script/script_context.h"

namespace {

// The four kinds that point to storage instead of being a value themselves.
bool isReference(const HoValue *value) {
  return value->kind == kValueVariable || value->kind == kValueIndex ||
         value->kind == kValueProperty || value->kind == kValueSceneObject;
}

// A value as read: references followed, literals as they stand.
const HoValue *readValue(HoScript *script, HoValue *value) {
  return isReference(value) ? deref(script, value, HoCreate::kNo) : value;
}

// A one-part index reads first. A two-part index is first × 10 + second, so 3 and 7 give entry 37.
// Any index outside 0 to kMaxListIndex gives null.
HoValue *indexed(HoScript *script, HoIndexRef *ref, HoCreate create) {
  const HoValue *first = readValue(script, &ref->first);
  // An index part that reads to nothing counts as 0.
  int64_t index = first ? first->asInteger() : 0;
  if (ref->hasSecond) {
    const HoValue *second = readValue(script, &ref->second);
    index = index * 10 + (second ? second->asInteger() : 0);
  }
  if (index < 0 || index > kMaxListIndex) return nullptr;
  // The base is followed with the same create mode, so a write can create the base before it
  // creates the entry.
  HoValue *base = deref(script, &ref->base, create);
  if (!base) return nullptr;
  HoScriptContext *context = script->context;
  if (base->kind != kValueList) {
    if (create == HoCreate::kNo) return nullptr;
    // When creating, a base that is not a list is replaced by a new empty list, and its old value
    // is lost.
    base->set(kValueList, context->newList());
  }
  HoValueList *list = base->list;
  int32_t at = static_cast<int32_t>(index);
  HoValue *entry = list->get(at);
  // Only a missing entry is allocated; an entry that exists but is empty is returned as it is.
  if (create == HoCreate::kYes && (!entry || entry->kind == kValueEmpty)) {
    if (!entry) {
      entry = context->newValue();
      // Inside the current count, the null slot is filled in place; otherwise the entry is
      // inserted at that index.
      if (at < list->count()) {
        list->begin()[at] = entry;
      } else {
        list->insertAt(at, entry);
      }
    }
  }
  return entry;
}

// Looks in the object's own variable list; only kYes adds a missing variable.
HoValue *ownVariable(HoScript *script, HoVariableList &list, const char *name, HoCreate create) {
  if (HoVariable *found = list.find(name)) return found->value;
  if (create == HoCreate::kNo) return nullptr;
  return findListVariable(script->context, list, name)->value;
}

bool named(const char *name, const char *text) { return std::strcmp(name, text) == 0; }

HoValue *functionProperty(HoScript *script, HoFunction *function, const char *name,
                          HoCreate create) {
  // Built-in names are checked first, so a variable called name, scene or is_defined is never
  // reached through a property.
  if (named(name, "name")) return &function->nameValue;
  if (named(name, "scene")) return &function->script->sceneValue;
  if (named(name, "is_defined")) return &function->isDefinedValue;
  return ownVariable(script, function->variables, name, create);
}

HoValue *taskProperty(HoScript *script, HoTask *task, const char *name, HoCreate create) {
  if (named(name, "element")) return &task->elementValue;
  if (named(name, "name")) return &task->nameValue;
  if (named(name, "is_completed")) return &task->isCompletedValue;
  if (named(name, "scene")) return &task->script->sceneValue;
  return ownVariable(script, task->variables, name, create);
}

HoValue *eventProperty(HoScript *script, HoEvent *event, const char *name, HoCreate create) {
  if (named(name, "name")) return &event->nameValue;
  if (named(name, "scene")) return &event->script->sceneValue;
  if (named(name, "active")) return &event->activeValue;
  return ownVariable(script, event->variables, name, create);
}

HoValue *property(HoScript *script, HoPropertyRef *ref, HoCreate create) {
  // A literal base, such as a task value, is used directly; a reference base is followed with the
  // same create mode.
  HoValue *base = isReference(&ref->base) ? deref(script, &ref->base, create) : &ref->base;
  // A base with no object pointer gives null for every kind.
  if (!base || !base->pointer) return nullptr;
  HoScriptHost *host = script->context->host();
  const char *name = ref->name;
  switch (base->kind) {
    case kValueElement:
      // Every element property access, read or write, marks the element as changed with the host.
      host->markElementChanged(base->element);
      return host->elementProperty(base->element, name, create);
    case kValueScene:
      return host->sceneProperty(base->scene, name, create);
    case kValueItem:
      return host->itemProperty(base->item, name, create);
    case kValueFunction:
      return functionProperty(script, base->function, name, create);
    case kValueTask:
      return taskProperty(script, base->task, name, create);
    case kValueEvent:
      return eventProperty(script, base->event, name, create);
    default:
      return nullptr;
  }
}

// Takes no create mode. Elements and groups come from the host; other kinds come from the scene's
// own script.
HoValue *sceneObject(HoScript *script, HoSceneObjectRef *ref) {
  const HoValue *sceneValue = readValue(script, &ref->scene);
  const HoValue *nameValue = readValue(script, &ref->name);
  if (!sceneValue || sceneValue->kind != kValueScene || !sceneValue->scene) return nullptr;
  if (!nameValue || nameValue->kind != kValueText) return nullptr;
  HoScriptHost *host = script->context->host();
  HoScene *scene = sceneValue->scene;
  const char *name = script->context->intern(nameValue->text);
  if (ref->objectKind == kValueElement) {
    HoElement *element = host->findElement(scene, name);
    if (!element) return nullptr;
    host->markElementChanged(element);
    return host->elementSelf(element);
  }
  if (ref->objectKind == kValueGroup) {
    HoElementGroup *group = host->findGroup(scene, name);
    return group ? host->groupSelf(group) : nullptr;
  }
  // Functions, tasks, events and variables are looked up in the scene's script; a scene with no
  // script gives null.
  HoScript *owner = host->sceneScript(scene);
  if (!owner) return nullptr;
  switch (ref->objectKind) {
    case kValueFunction:
      return &findFunction(owner, name)->selfValue;
    case kValueTask:
      return &findTask(owner, name)->selfValue;
    case kValueEvent:
      return &findEvent(owner, name)->selfValue;
    case kValueVariable: {
      HoVariable *variable = findVariable(owner, name);
      return variable ? variable->value : nullptr;
    }
    default:
      return nullptr;
  }
}

}  // namespace

HoValue *deref(HoScript *script, HoValue *slot, HoCreate create) {
  if (!slot) return nullptr;
  switch (slot->kind) {
    case kValueVariable:
      // A variable gives its value slot directly, whatever the create mode.
      return slot->variable->value;
    case kValueIndex:
      return indexed(script, slot->index, create);
    case kValueProperty:
      return property(script, slot->property, create);
    case kValueSceneObject:
      return sceneObject(script, slot->sceneObject);
    default:
      return create == HoCreate::kYes ? nullptr : slot;
  }
}
