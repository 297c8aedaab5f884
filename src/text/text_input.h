// Text input fields of scene elements: a KUIEditField set up the way scene files ask for one.
#pragma once

#include <cstdint>

class KUIEditField;
class KTextFace;
class KGraphic;

struct HoTextInputSpec {
  const char *name = nullptr;       // the element's name ("KUIEdit_...")
  float x = 0, y = 0;               // the element's centre
  float width = 0, height = 0;
  float red = 1, green = 1, blue = 1;  // the element's text colour
  KTextFace *font = nullptr;        // may be null: the field then ignores texts and draws nothing
};

// A field under the interface root, centred on (x, y), its text area 10 pixels narrower and 5
// lower than the element, in the element's colour at alpha 1, at most 12 characters, taking
// input. The caller owns it (deleting it removes it from the toolkit).
KUIEditField *createTextInput(const HoTextInputSpec &spec);

// Puts a UTF-8 text (null: the empty text) into the field in its font's encoding, cut to the
// field's length; the field reports the change like a typed one.
void setTextInputText(KUIEditField *field, const char *utf8);

// The three backgrounds of a field from an element's pictures: normal and pressed show the
// picture, hover the hover picture (the picture again when there is none), each the region
// (x1, y1)-(x2, y2) of its picture.
void setTextInputBackgrounds(KUIEditField *field, KGraphic *picture, KGraphic *hoverPicture, float x1, float y1,
                             float x2, float y2);
