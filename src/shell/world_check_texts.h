// --check of text keys: the keys that scene files and scripts name must be rows of the
// localization workbook, or the player sees nothing where a text belongs.
#pragma once

#include "core/data_problem.h"

class HoLocalization;
class HoSceneRegistry;

// Every element's text key (the "t" lines of scene files, or set by an init block) and every
// key written as a word in msg, msg_top and set_tooltip, once per scene; nothing when the
// workbook has no rows (its own problem says why).
void checkTextKeys(HoSceneRegistry &scenes, HoLocalization &texts, HoDataProblems &problems);
