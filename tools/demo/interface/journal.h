// The journal's pictures, the system images (white, tooltip pieces) and the close-up frame.
#pragma once

#include "paint/canvas.h"

class AssetWriter;

void writeJournal(AssetWriter &out);
// Where the pin of a location (0 harbour, 1 cottage, 2 tower, 3 lamp room) sits on the book.
Point journalPin(int location);
