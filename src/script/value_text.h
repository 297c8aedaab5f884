// appendValueText: the printed form of a value (print, set_text and the like).
#pragma once

#include <string>

#include "script/value.h"

struct HoScript;
class HoScriptContext;

// Numbers print with two decimals unless their hundredths round to a whole number (3, 2.50,
// 0); texts as they are; objects with their prefix and names ("$office:door", "c'office",
// "@office:task"); a variable reference as its value; empty as "?"; lists and blocks print
// nothing. An object reference to nothing prints as "?" too.
void appendValueText(HoScriptContext *context, std::string &out, const HoValue &value);
void appendNumberText(std::string &out, float value);
