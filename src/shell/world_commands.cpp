// HoWorldCommands: quit and restart, element groups.
#include "shell/world_commands.h"

#include "scene/element_group.h"
#include "shell/world.h"

// Clearing the restart flag and target means a quit after an earlier restart request ends the game
// instead of restarting it.
void HoWorldCommands::requestQuit() {
  world_.exitRequested = true;
  world_.restartRequested = false;
  HoWorld::setRestartTarget("");
}

// A restart is an exit with the restart flag set and the scene to start from recorded.
void HoWorldCommands::requestRestart(const char *sceneName) {
  world_.exitRequested = true;
  world_.restartRequested = true;
  HoWorld::setRestartTarget(sceneName);
}

// Returns the group's own member array, not a copy, so changes through it change the group.
HoArray<HoElement> *HoWorldCommands::groupMembers(HoElementGroup *group) { return &group->members; }
