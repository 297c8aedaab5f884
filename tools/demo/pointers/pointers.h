// The pointer pictures of the system scene, their shine sheets, the 4 × 4 grid and the cursors.
#pragma once

class AssetWriter;

void writePointers(AssetWriter &out);
