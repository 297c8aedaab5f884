// The close-up of the keeper's desk: background and element pictures.
#pragma once

class AssetWriter;

void writeDesk(AssetWriter &out);
