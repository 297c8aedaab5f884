// The harbour at dusk: background and the pictures of its interactive elements.
#pragma once

class AssetWriter;

void writeHarbour(AssetWriter &out);
