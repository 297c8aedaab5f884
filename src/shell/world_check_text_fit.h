// --check of texts against their boxes: a workbook text that a scene file or a script puts in
// an element is measured with the element's font at the element's width and height, as the
// game lays it out. A text that has to be drawn smaller to fit, or that overflows even at the
// smallest size, is a warning: the game runs, but the author should shorten the text or widen
// the box.
#pragma once

#include "core/data_problem.h"

class HoFontTable;
class HoLocalization;
class HoSceneRegistry;

// Every element's text key (its "t" line or one set by an init block) and every key a script
// gives an element with "set $ELEMENT.text_key ~KEY", once per element and key.
void checkTextFit(HoSceneRegistry &scenes, HoLocalization &texts, const HoFontTable &fonts, HoDataProblems &warnings);
