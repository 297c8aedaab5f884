// The hidden-object search on the dresser's shelves: background, curios, inkwell.
#pragma once

class AssetWriter;

void writeShelf(AssetWriter &out);
