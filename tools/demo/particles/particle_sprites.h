// The particle sprites of the system scene "particles" (data/system/particles/).
#pragma once

class AssetWriter;

void writeParticleSprites(AssetWriter &out);
