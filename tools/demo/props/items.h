// The inventory items, drawn in a 72 × 72 design box: icons and the same things in scenes.
#pragma once

#include "props/place.h"

void drawOilFlask(Canvas &canvas, const Place &at);
// The crank comes in three parts that together make the whole: handle, shaft, gear.
void drawCrankHandle(Canvas &canvas, const Place &at);
void drawCrankShaft(Canvas &canvas, const Place &at);
void drawCrankGear(Canvas &canvas, const Place &at);
void drawCrank(Canvas &canvas, const Place &at);
void drawKey(Canvas &canvas, const Place &at);
void drawKnife(Canvas &canvas, const Place &at);
void drawMatches(Canvas &canvas, const Place &at);
void drawLogbook(Canvas &canvas, const Place &at);

// Writes every item picture of the inventory (data/interface/inventory/).
class AssetWriter;
void writeInventoryItems(AssetWriter &out);
