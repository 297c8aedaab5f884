// The world as the gameplay interface uses it: the effect library, fonts, texts, and the
// owned effects' steps.
#include "gameplay/interface_world.h"

#include "core/configuration.h"
#include "engine/system/encoding.h"
#include "media/emitter.h"
#include "media/particle_pool.h"
#include "scene/element.h"
#include "scene/scene.h"
#include "script/script_context.h"
#include "text/font_table.h"
#include "text/localization.h"

HoElement *HoInterfaceWorld::effect(const char *name) const {
  if (!effects || !context) return nullptr;
  const char *interned = context->names().find(name);
  // An unknown name is not interned, so null comes back without searching the library's index.
  return interned ? static_cast<HoElement *>(effects->elementIndex.find(interned)) : nullptr;
}

HoEmitter *HoInterfaceWorld::startEffect(const char *name, HoScene *scene, float x, float y) const {
  HoElement *system = effect(name);
  if (!system || !particles) return nullptr;
  // A repeating emitter from the pool; one that is not alive after starting goes straight back, so
  // a caller only ever holds a live emitter and must hand it to runEffect or stopEffect.
  HoEmitter *emitter = particles->takeEmitter();
  startEmitter(*particles, emitter, system, HoEmitterRepeat::kRepeat, scene, nullptr, x, y);
  if (!emitter->alive) {
    particles->releaseEmitter(emitter);
    return nullptr;
  }
  return emitter;
}

void HoInterfaceWorld::fireEffect(const char *name, HoScene *scene, float x, float y) const {
  HoElement *system = effect(name);
  // The pool runs this one-shot effect itself; nothing is returned to keep.
  if (system && particles) particles->emit(system, scene, x, y);
}

KText *HoInterfaceWorld::font(const char *key) const {
  if (!fonts) return nullptr;
  // The config value under key is the font index, 0 when the key or config is missing.
  return fonts->font(config ? config->getInteger(key, 0) : 0);
}

const char *HoInterfaceWorld::localText(const char *key) const {
  return localization ? localization->text(key, KEncoding::kUtf8) : nullptr;
}

void HoInterfaceWorld::blockInput() const {
  // Each call raises busyCounter by one.
  if (context) context->runtime.busyCounter++;
}

void runEffect(HoParticlePool &pool, HoEmitter *&effect, int32_t mode) {
  if (!effect) return;
  updateEmitter(pool, effect, mode);
  if (effect->alive) return;
  pool.releaseEmitter(effect);
  // The reference is nulled, so further calls on a finished effect do nothing.
  effect = nullptr;
}

void moveEffect(HoEmitter *effect, float x, float y) {
  if (!effect) return;
  effect->x = x;
  effect->y = y;
}

void stopEffect(HoParticlePool &pool, HoEmitter *&effect) {
  if (!effect) return;
  // Released at once, alive or not.
  pool.releaseEmitter(effect);
  effect = nullptr;
}
