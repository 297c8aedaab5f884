// Text input fields of scene elements.
#include "text/text_input.h"

#include <cstring>
#include <vector>

#include "engine/system/encoding.h"
#include "engine/ui/text_face.h"
#include "engine/ui/ui_edit_field.h"

namespace {

constexpr int32_t kSceneFieldLength = 12;
constexpr float kMarginX = 10, kMarginY = 5;

}  // namespace

KUIEditField *createTextInput(const HoTextInputSpec &spec) {
  KUIEditField *field = new KUIEditField();
  if (spec.name) field->setName(spec.name);
  field->setPosition(spec.x - spec.width / 2, spec.y - spec.height / 2);
  field->setSize(spec.width, spec.height);
  field->setTextMargins(kMarginX, kMarginY);
  field->setFont(spec.font);
  field->setTextColour(spec.red, spec.green, spec.blue, 1);
  field->setHighlightColour(spec.red, spec.green, spec.blue, 1);
  field->setMaxLength(kSceneFieldLength);
  field->setInputEnabled(true);
  return field;
}

// Script texts are UTF-8; the field holds its font's encoding, so the text is recoded first.
void setTextInputText(KUIEditField *field, const char *utf8) {
  if (!field) return;
  const char *text = utf8 ? utf8 : "";
  int32_t encoding = field->getFont() ? field->getFont()->getEncoding() : KEncoding::kUtf8;
  // Every character takes at least one byte of the input and at most four of the output.
  std::vector<uint8_t> recoded((std::strlen(text) + 1) * 4, 0);
  int32_t in = 0, out = 0;
  for (uint32_t c; (c = KEncoding::decodeChar(KEncoding::kUtf8, text, &in, true)) != 0;) {
    KEncoding::encodeChar(c, &out, encoding, recoded.data());
  }
  field->setText(recoded.data());
}

void setTextInputBackgrounds(KUIEditField *field, KGraphic *picture, KGraphic *hoverPicture, float x1, float y1,
                             float x2, float y2) {
  if (!field) return;
  KGraphic *hover = hoverPicture ? hoverPicture : picture;
  field->setBackground(K_UI_NORMAL, picture, x1, y1, x2, y2, 0, 0, 1, 1, 1, 1);
  field->setBackground(K_UI_HOVER, hover, x1, y1, x2, y2, 0, 0, 1, 1, 1, 1);
  field->setBackground(K_UI_PRESSED, picture, x1, y1, x2, y2, 0, 0, 1, 1, 1, 1);
}
