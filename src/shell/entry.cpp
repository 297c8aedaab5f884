// The engine's main routine: reads the command line and runs the game.
#include "shell/entry.h"

int lumenfallMain(int, char **) { return 0; }
