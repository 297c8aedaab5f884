// The keeper's cottage: background and the pictures of its interactive elements.
#pragma once

class AssetWriter;

void writeCottage(AssetWriter &out);
