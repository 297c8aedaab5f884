// Subtitles: their key, timing and drawing.
#include "gameplay/subtitle.h"

#include "engine/render/graphic.h"
#include "text/localization.h"
#include "text/text.h"
#include "text/text_fit.h"

namespace {

constexpr float kWidth = 760.0f;
constexpr float kBottom = 644.0f;  // below the last line: the bar and the list start lower
// The band reaches 16 pixels beyond the text on each side and 6 above and below it.
constexpr float kPadX = 16.0f, kPadY = 6.0f;
constexpr float kBandAlpha = 0.7f;
constexpr float kTextRed = 1.0f, kTextGreen = 0.96f, kTextBlue = 0.88f;
// The alignment value fitTextBlock and drawBlockZoomed take for centred text.
constexpr int32_t kCentred = 2;

}  // namespace

std::string subtitleKey(const char *voicePath) {
  std::string name = voicePath ? voicePath : "";
  // The folder is cut at the last separator, whichever kind it is.
  size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  // The name is cut at the first '.' or ':', so "door_locked.wav:2" gives door_locked.
  size_t cut = name.find_first_of(".:");
  if (cut != std::string::npos) name.erase(cut);
  return "voice_" + name;
}

void showSubtitle(HoSubtitleState &subtitle, const char *key, int32_t steps) {
  subtitle.key = key;
  subtitle.elapsed = 0;
  // The duration is at least 50 steps, so both 25-step fades fit.
  subtitle.duration = steps > 2 * kSubtitleFadeSteps ? steps : 2 * kSubtitleFadeSteps;
}

void stepSubtitle(HoSubtitleState &subtitle) {
  if (subtitle.key && ++subtitle.elapsed >= subtitle.duration) subtitle.key = nullptr;
}

float subtitleAlpha(const HoSubtitleState &subtitle) {
  if (!subtitle.key) return 0.0f;
  // The edge is the distance to the nearer end: with a duration of 200, elapsed 10 and elapsed 190
  // both give 10, which is an alpha of 0.4.
  int32_t edge = subtitle.elapsed < subtitle.duration - subtitle.elapsed ? subtitle.elapsed
                                                                          : subtitle.duration - subtitle.elapsed;
  float alpha = static_cast<float>(edge) / static_cast<float>(kSubtitleFadeSteps);
  return alpha < 0.0f ? 0.0f : alpha > 1.0f ? 1.0f : alpha;
}

void drawSubtitle(const HoSubtitleState &subtitle, KText *font, HoLocalization &texts, KGraphic *band) {
  float alpha = subtitleAlpha(subtitle);
  // Nothing is drawn while fully faded or without a font.
  if (alpha <= 0.0f || !font) return;
  const char *text = texts.text(subtitle.key, font->getEncoding());
  if (!text || !*text) return;
  // fitTextBlock wraps the text within 760 pixels and gives the zoom, width and height used to
  // draw it.
  HoTextFit fit = fitTextBlock(*font, text, kWidth, 0.0f, kCentred);
  // The block is centred on x = 512, so left is 132. Its top is the fit height above kBottom, so
  // the last line ends there.
  float left = 512.0f - kWidth / 2.0f, top = kBottom - fit.height;
  if (band) {
    // The band is as wide as the fitted text plus the padding, and its alpha follows the text's
    // fade.
    band->fillRect(512.0f - fit.width / 2.0f - kPadX, top - kPadY, 512.0f + fit.width / 2.0f + kPadX,
                   kBottom + kPadY, 0.0f, 0.0f, 0.0f, kBandAlpha * alpha);
  }
  // The text colour carries the subtitle's fade as its alpha.
  font->setColour(kTextRed, kTextGreen, kTextBlue, alpha);
  font->drawBlockZoomed(text, -1, left, left + kWidth, top, kCentred, fit.zoom);
}
