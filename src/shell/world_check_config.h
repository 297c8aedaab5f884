// --check of the configuration files: what the readers would skip or misread in
// "data/game.cfg" and "data/scenes.cfg", with the line of each problem.
#pragma once

#include "core/data_problem.h"

class HoSceneRegistry;

// Lines of game.cfg without "=", keys given twice (the first wins), and values of the
// engine's numeric keys that do not read as the number they look like.
void checkGameConfigText(const char *path, const char *text, HoDataProblems &problems);

// Entries of scenes.cfg that register nothing, and scenes with neither a script nor a
// scene file.
void checkSceneListText(const char *path, const char *text, HoSceneRegistry &registry, HoDataProblems &problems);
