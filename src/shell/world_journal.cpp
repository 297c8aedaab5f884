// HoWorld's journal native: "update_objectives_coords" of the journal scene lays out the
// objectives found among the system elements.
#include "gameplay/objectives.h"
#include "script/functions.h"
#include "shell/world.h"

namespace {

void updateObjectivesCoords(HoScript *, HoCommand *) {
  HoWorld *world = HoWorld::current();
  if (!world) return;
  const HoSystemElements &system = world->systemElements();
  HoObjectiveElements journal;
  for (int32_t i = 0; i < kObjectives; i++) {
    journal.title[i] = system.objectiveTitle[i];
    journal.text[i] = system.objectiveText[i];
    journal.completed[i] = system.completedTitle[i];
  }
  HoFontMeasure measure(world->fonts(), world->localization());
  layoutObjectives(journal, measure, HoObjectiveSpacing::from(&world->gameConfig()));
}

}  // namespace

void HoWorld::bindJournalNatives() {
  if (HoScene *journal = scenes_->journal; journal && journal->script) {
    bindNative(journal->script, "update_objectives_coords", &updateObjectivesCoords);
  }
}
