// Inside the lighthouse tower: background and element pictures.
#pragma once

class AssetWriter;

void writeTower(AssetWriter &out);
