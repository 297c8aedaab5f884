// installCommandHandlers: every group of commands fills its rows of the table.
#include "script/commands.h"

void installCommandHandlers() {
  static const bool installed = [] {
    installControlCommands();
    installVariableCommands();
    installMathCommands();
    installOutputCommands();
    installTimingCommands();
    installTaskCommands();
    installHandlerCommands();
    installGameCommands();
    installElementCommands();
    installMediaCommands();
    installSceneCommands();
    installInventoryCommands();
    return true;
  }();
  (void)installed;
}
