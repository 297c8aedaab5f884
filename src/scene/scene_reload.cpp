// Reading a scene again from its files.
#include "scene/scene_reload.h"

#include "media/particle_pool.h"
#include "scene/element.h"
#include "scene/scene.h"
#include "scene/scene_finish.h"
#include "scene/scene_load.h"
#include "scene/scene_registry.h"
#include "scene/scene_scripts.h"
#include "script/compile.h"
#include "script/initialise.h"
#include "script/script.h"

// Emitters are returned before resetScene, which empties the element list they would otherwise
// have to be found through.
void reloadScene(HoSceneRegistry &registry, HoScene *scene) {
  if (HoParticlePool *pool = registry.particlePool()) {
    for (HoElement *element : scene->elements) {
      for (HoEmitter **emitter : {&element->emitter, &element->oneShotEmitter}) {
        if (*emitter) pool->releaseEmitter(*emitter);
        *emitter = nullptr;
      }
    }
  }
  registry.resetScene(scene);
  parseSceneScripts(scene);
  loadScene(registry, scene, nullptr);
  finishScene(registry, scene);
  compileScript(scene->script);
  // Set between compiling and initialising, so the init blocks already see it as 1.
  findVariable(scene->script, "#singleplay")->value->setNumber(1.0f);
  initialiseScript(scene->script);
}
