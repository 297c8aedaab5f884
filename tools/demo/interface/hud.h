// The HUD's pictures (data/system/hud/) and the over-HUD's hint markers.
#pragma once

class AssetWriter;

void writeHud(AssetWriter &out);
