// Frames of the two videos: the intro (the lighthouse's lamp failing at dusk) and the fire
// in the cottage's hearth (with alpha, looping).
#include "video/video_frames.h"

#include <cmath>
#include <cstdio>

#include "asset_writer.h"
#include "paint/colour.h"
#include "paint/noise.h"
#include "paint/shapes.h"
#include "scenery/outdoor.h"

namespace {

constexpr float kHorizon = 470;
const LighthouseShape kTower{820, 430, 150, 104, 70, 1};

bool saveFrame(const std::string &folder, int index, const Canvas &frame) {
  char name[32];
  snprintf(name, sizeof name, "/frame_%04d.png", index);
  std::string path = folder + name;
  makeFolders(path);
  if (frame.savePng(path)) return true;
  fprintf(stderr, "lumenfall-demo-assets: cannot write %s\n", path.c_str());
  return false;
}

// The lamp's strength at time t: steady, then failing in flickers, then dark.
float lampAt(float t) {
  if (t < 4) return 1;
  if (t > 6.5f) return 0;
  float fading = 1 - (t - 4) / 2.5f;
  float flicker = valueNoise(t * 14, 0.5f, 991) > 0.45f ? 1.0f : 0.15f;
  return fading * flicker;
}

// The island at dusk: the cliff and turf once, the lighthouse over it per frame.
Canvas cliffLayer(const SkyLight &light) {
  Canvas layer(1024, 768);
  Polyline cliff = {{540, 768}, {560, 600}, {600, 520}, {660, 460}, {720, 430}, {880, 424}, {960, 440}, {1024, 452}, {1024, 768}};
  paintRocks(layer, cliff, light, 804);
  Polyline turf = {{660, 460}, {720, 430}, {880, 424}, {960, 440}, {1024, 452}, {1024, 470}, {960, 456}, {880, 440}, {720, 446}, {670, 470}};
  fillPolygon(layer, turf, grainy(solid(hex(0x3e4c2e)), 8, 0.3f, 805));
  return layer;
}

void paintBeam(Canvas &canvas, Point lamp, float turn, float strength) {
  // The beam turns round the tower: it shows to the left of it while it points that way.
  float toward = std::cos(turn);
  if (toward <= 0 || strength <= 0) return;
  float spread = 40 + 120 * (1 - toward);
  Polyline wedge = {lamp, {0, lamp.y - spread}, {0, lamp.y + spread * 1.4f}};
  fillPolygon(canvas, wedge, [&](Point p) {
    return withAlpha(hex(0xfff0c0), 0.4f * toward * strength * clamp01(1 - (lamp.x - p.x) / 1000));
  });
}

}  // namespace

int writeIntroFrames(const std::string &folder) {
  const int fps = 15, frames = 12 * fps;
  SkyLight light{kHorizon, {260, kHorizon + 14}, 30, 0.3f};
  Canvas cliff = cliffLayer(light);
  int written = 0;
  for (int f = 0; f < frames; f++) {
    float t = static_cast<float>(f) / fps;
    light.dusk = 0.3f + 0.25f * clamp01((t - 5) / 6);
    Canvas canvas(1024, 768);
    paintSky(canvas, light, 801, t * 9);
    paintStars(canvas, kHorizon, clamp01((t - 6) / 5) * 0.5f, 802);
    paintSea(canvas, light, 803, t * 1.6f);
    canvas.draw(cliff, 0, 0);
    LighthouseShape tower = kTower;
    tower.lampGlow = lampAt(t);
    paintLighthouse(canvas, tower, light);
    Point lamp{tower.x, tower.top - 12 - tower.topWidth * 0.75f * 0.5f};
    paintBeam(canvas, lamp, t * 2.2f, tower.lampGlow);
    // From the seventh second the view closes in on the dark lamp.
    float closing = smoothstep(7, 12, t);
    float zoom = 1 + 0.5f * closing;
    Canvas view(512, 384);
    // The point of the island that comes to the middle, kept so the view never leaves it.
    Point centre{lerp(512, 680, closing), lerp(384, 300, closing)};
    view.drawTransformed(canvas, {256 + (512 - centre.x) * zoom * 0.5f, 192 + (384 - centre.y) * zoom * 0.5f}, zoom * 0.5f, 0);
    written += saveFrame(folder, f, view) ? 1 : 0;
  }
  return written == frames ? 0 : 1;
}

int writeFireFrames(const std::string &folder) {
  const int frames = 24, width = 96, height = 128;
  int written = 0;
  for (int f = 0; f < frames; f++) {
    Canvas frame(width, height);
    float phase = static_cast<float>(f) / frames;
    forEachPixel(frame, 0, 0, width, height, [&](int x, int y, Point p) {
      float u = (p.x - width / 2.0f) / (width / 2.0f), v = 1 - p.y / height;  // v = 0 at the bottom
      // The rising pattern, cross-faded between two offsets so frame 24 equals frame 0.
      auto flames = [&](float offset) { return fbm(p.x / 9, (p.y + offset) / 18, 4, 993); };
      float n = lerp(flames(phase * 72), flames((phase - 1) * 72), phase);
      // Three tongues licking up from a bed of embers, narrowing as they rise.
      float tongues = 0.75f + 0.25f * std::cos(u * 9.4f + std::sin(phase * 6.2832f + v * 3) * 0.8f);
      float shape = (1 - std::fabs(u) * (1.1f + v * 2.0f)) * (1 - v * 0.9f) * lerp(1, tongues, v);
      float heat = clamp01(shape * 1.7f + (n - 0.5f) * 1.5f - v * 0.3f);
      if (heat <= 0.05f) return;
      GradientStop stops[] = {{0.0f, hex(0x801000)}, {0.35f, hex(0xe04a10)}, {0.65f, hex(0xffa030)}, {1.0f, hex(0xfff4c0)}};
      frame.set(x, y, withAlpha(gradient(stops, heat), smoothstep(0.05f, 0.35f, heat)));
    });
    written += saveFrame(folder, f, frame) ? 1 : 0;
  }
  return written == frames ? 0 : 1;
}
