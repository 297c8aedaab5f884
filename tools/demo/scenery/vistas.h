// Wide views of the island: the menu background, the ending and the bonus wallpaper.
#pragma once

class AssetWriter;

void writeVistas(AssetWriter &out);
