// HoInterfaceWorld: what the gameplay interface (inventory bar, hidden-object lists) uses of
// the world it runs in. The world fills it once it is built; tests fill what they need.
#pragma once

#include <cstdint>

class HoConfiguration;
class HoFontTable;
class HoLocalization;
class HoParticlePool;
class HoResourceCache;
class HoScriptContext;
class HoSpriteBatch;
class KText;
struct HoElement;
struct HoEmitter;
struct HoScene;

struct HoInterfaceWorld {
  HoScriptContext *context = nullptr;  // scripts, the command host and the busy counter
  const HoConfiguration *config = nullptr;  // "data/game.cfg"; null reads every default
  HoResourceCache *cache = nullptr;
  HoParticlePool *particles = nullptr;
  HoFontTable *fonts = nullptr;
  HoLocalization *localization = nullptr;
  HoSpriteBatch *batch = nullptr;  // the world's sprite batch, for drawing
  HoScene *gameScene = nullptr;
  HoScene *hud = nullptr;
  HoScene *effects = nullptr;  // the system scene "particles": one element per effect

  // The element of the effect library of that name, or null.
  HoElement *effect(const char *name) const;
  // A repeating effect of the library running in scene at (x, y), updated and drawn by its
  // owner; null when the library lacks it or it cannot run.
  HoEmitter *startEffect(const char *name, HoScene *scene, float x, float y) const;
  // A one-time effect of the library in scene at (x, y), which the world updates and the
  // scene draws until it dies.
  void fireEffect(const char *name, HoScene *scene, float x, float y) const;
  // The font of a configuration key holding a font number (0 means font 1); null without.
  KText *font(const char *key) const;
  // The text of a localization key as UTF-8, or null when the table does not have it.
  const char *localText(const char *key) const;
  // One more step counts as busy: input is blocked in the next step.
  void blockInput() const;
};

// Effects an owner runs itself.
constexpr int32_t kEffectIdle = 0;  // emission counters reset; particles only age
constexpr int32_t kEffectFade = 1;  // particles only age
constexpr int32_t kEffectRun = 2;   // emits and ages

// One update step of an owned effect in mode; a dead one goes back to the pool and the
// pointer becomes null.
void runEffect(HoParticlePool &pool, HoEmitter *&effect, int32_t mode);
// Moves an owned effect (null does nothing).
void moveEffect(HoEmitter *effect, float x, float y);
// Stops an owned effect at once: its particles go and the pointer becomes null.
void stopEffect(HoParticlePool &pool, HoEmitter *&effect);
