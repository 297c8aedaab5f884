// The lamp room at the top of the tower: background and element pictures.
#pragma once

class AssetWriter;

void writeLampRoom(AssetWriter &out);
