// The menu's and dialogs' widgets (data/interface/widgets/).
#pragma once

class AssetWriter;

void writeWidgets(AssetWriter &out);
