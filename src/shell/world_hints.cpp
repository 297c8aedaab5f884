// HoWorld's hint natives: the interface scene's "engine_request_hint" and
// "engine_request_glitter_hint" and the journal's "check_location_tasks", run over the
// world's hint search; and the handlers the scan meets, handed to that search.
#include "gameplay/hint_requests.h"
#include "script/functions.h"
#include "shell/world.h"

namespace {

HoScene *activeScene(HoWorld &world) { return world.topScene ? world.topScene : world.currentScene; }

HoScript *hudScript(HoWorld &world) { return world.scenes().hud ? world.scenes().hud->script : nullptr; }

void engineRequestHint(HoScript *, HoCommand *) {
  if (HoWorld *world = HoWorld::current()) {
    requestHint(world->hints(), &world->context(), hudScript(*world), activeScene(*world));
  }
}

void engineRequestGlitterHint(HoScript *, HoCommand *) {
  if (HoWorld *world = HoWorld::current()) {
    requestGlitterHint(world->hints(), &world->context(), hudScript(*world), activeScene(*world));
  }
}

void checkLocation(HoScript *, HoCommand *) {
  if (HoWorld *world = HoWorld::current()) checkLocationTasks(world->hints(), &world->context());
}

}  // namespace

void HoWorld::bindHintNatives() {
  // The hidden-object records and the items answer the scan.
  hints_.setFacts(&hintFacts_);
  commands_.setHints(&hints_);
  if (HoScript *hud = hudScript(*this)) {
    bindNative(hud, "engine_request_hint", &engineRequestHint);
    bindNative(hud, "engine_request_glitter_hint", &engineRequestGlitterHint);
  }
  if (HoScene *journal = scenes_->journal; journal && journal->script) {
    bindNative(journal->script, "check_location_tasks", &checkLocation);
  }
}

void HoWorldCommands::hintCandidate(HoScript *script, HoCommand *command, HoTask *task) {
  if (hints_ && hints_->scanning()) hints_->handlerMet(script, command, task);
}
