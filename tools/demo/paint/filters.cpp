// Filters over canvases: separable box blur, Kuwahara smoothing on summed tables, grading.
#include "paint/filters.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "paint/colour.h"

namespace {

// Running-sum box filter along one row or column, with stride as the step between elements. Each
// output is the mean of 2·radius + 1 inputs and costs constant time whatever the radius.
void boxBlurLine(const Colour *in, Colour *out, int count, int stride, int radius) {
  Colour sum{0, 0, 0, 0};
  // The divisor stays 2·radius + 1 even at the ends, where missing samples count as zero. Example
  // with radius 1: out[0] = (0 + in[0] + in[1]) / 3.
  float n = static_cast<float>(2 * radius + 1);
  auto at = [&](int i) -> const Colour & { return in[std::clamp(i, 0, count - 1) * stride]; };
  auto fetch = [&](int i) -> Colour {
    // Outside the canvas counts as transparent, so sprites fade at their borders.
    if (i < 0 || i >= count) return Colour{0, 0, 0, 0};
    return at(i);
  };
  // Fills the window for i = 0 before the first output is written.
  for (int i = -radius; i <= radius; i++) {
    Colour c = fetch(i);
    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
  }
  for (int i = 0; i < count; i++) {
    out[i * stride] = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
    // Slides the window by one: the sample entering on the right is added and the one leaving on
    // the left is subtracted.
    Colour add = fetch(i + radius + 1), sub = fetch(i - radius);
    sum = {sum.r + add.r - sub.r, sum.g + add.g - sub.g, sum.b + add.b - sub.b, sum.a + add.a - sub.a};
  }
}

}  // namespace

void blur(Canvas &canvas, int radius) {
  if (radius <= 0) return;
  int w = canvas.width(), h = canvas.height();
  // a holds the working copy. Each pass blurs rows from a into b, then columns from b back into a,
  // so the result ends up in a.
  std::vector<Colour> a(static_cast<size_t>(w) * h), b(a.size());
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) a[static_cast<size_t>(y) * w + x] = canvas.premultiplied(x, y);
  }
  for (int pass = 0; pass < 3; pass++) {
    for (int y = 0; y < h; y++) boxBlurLine(&a[static_cast<size_t>(y) * w], &b[static_cast<size_t>(y) * w], w, 1, radius);
    // Each column starts at element x and steps by w, the row length.
    for (int x = 0; x < w; x++) boxBlurLine(&b[x], &a[x], h, w, radius);
  }
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) canvas.premultiplied(x, y) = a[static_cast<size_t>(y) * w + x];
  }
}

void painterly(Canvas &canvas, int radius) {
  int w = canvas.width(), h = canvas.height();
  // Summed-area tables of r, g, b, a and luminance squared, one row and column of zeros first.
  size_t stride = static_cast<size_t>(w) + 1;
  // Doubles keep the large sums precise enough for four-corner differences. Luminance here is
  // taken from premultiplied channels.
  std::vector<double> sr(stride * (h + 1)), sg(sr.size()), sb(sr.size()), sa(sr.size()), sl(sr.size()), sll(sr.size());
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      const Colour &p = canvas.premultiplied(x, y);
      double l = 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
      size_t i = (y + 1) * stride + x + 1, up = y * stride + x + 1, left = (y + 1) * stride + x, diag = y * stride + x;
      sr[i] = p.r + sr[up] + sr[left] - sr[diag];
      sg[i] = p.g + sg[up] + sg[left] - sg[diag];
      sb[i] = p.b + sb[up] + sb[left] - sb[diag];
      sa[i] = p.a + sa[up] + sa[left] - sa[diag];
      sl[i] = l + sl[up] + sl[left] - sl[diag];
      sll[i] = l * l + sll[up] + sll[left] - sll[diag];
    }
  }
  // Sums the inclusive rectangle from four corners. The leading zero row and column mean that x0 =
  // 0 or y0 = 0 needs no special case.
  auto box = [&](const std::vector<double> &t, int x0, int y0, int x1, int y1) {
    return t[(y1 + 1) * stride + x1 + 1] - t[y0 * stride + x1 + 1] - t[(y1 + 1) * stride + x0] + t[y0 * stride + x0];
  };
  Canvas out(w, h);
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      double best = 1e9;
      Colour chosen{0, 0, 0, 0};
      for (int q = 0; q < 4; q++) {
        // Bit 0 of q picks left or right and bit 1 picks top or bottom; every quadrant includes
        // the centre pixel. Example with radius 2: quadrant 0 spans x−2 … x and y−2 … y, 9 pixels.
        int x0 = q & 1 ? x : x - radius, x1 = q & 1 ? x + radius : x;
        int y0 = q & 2 ? y : y - radius, y1 = q & 2 ? y + radius : y;
        // Windows are clipped at the canvas edges, so n shrinks there instead of counting outside
        // pixels.
        x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w - 1), y1 = std::min(y1, h - 1);
        double n = static_cast<double>(x1 - x0 + 1) * (y1 - y0 + 1);
        double mean = box(sl, x0, y0, x1, y1) / n;
        // Variance is computed as E[l²] − mean². The strict < keeps the earlier quadrant on ties.
        double variance = box(sll, x0, y0, x1, y1) / n - mean * mean;
        if (variance < best) {
          best = variance;
          chosen = {static_cast<float>(box(sr, x0, y0, x1, y1) / n), static_cast<float>(box(sg, x0, y0, x1, y1) / n),
                    static_cast<float>(box(sb, x0, y0, x1, y1) / n), static_cast<float>(box(sa, x0, y0, x1, y1) / n)};
        }
      }
      out.premultiplied(x, y) = chosen;
    }
  }
  canvas = out;
}

void vignette(Canvas &canvas, float strength) {
  float cx = canvas.width() / 2.0f, cy = canvas.height() / 2.0f;
  for (int y = 0; y < canvas.height(); y++) {
    for (int x = 0; x < canvas.width(); x++) {
      // dx and dy are 1 at the middle of each edge. The smoothstep from 0.5 to 1.5 leaves the
      // centre untouched and darkens the corners (distance ≈ 1.41) by almost the full strength.
      float dx = (x + 0.5f - cx) / cx, dy = (y + 0.5f - cy) / cy;
      float k = 1 - strength * smoothstep(0.5f, 1.5f, std::sqrt(dx * dx + dy * dy));
      Colour &p = canvas.premultiplied(x, y);
      // Scaling the premultiplied colour while keeping alpha darkens the pixel without making it
      // more transparent.
      p = {p.r * k, p.g * k, p.b * k, p.a};
    }
  }
}

void tint(Canvas &canvas, Colour colour, float amount) {
  for (int y = 0; y < canvas.height(); y++) {
    for (int x = 0; x < canvas.width(); x++) {
      Colour &p = canvas.premultiplied(x, y);
      // With amount 0 each channel is unchanged; with amount 1 it is multiplied by the tint's
      // channel.
      p = {p.r * lerp(1, colour.r, amount), p.g * lerp(1, colour.g, amount), p.b * lerp(1, colour.b, amount), p.a};
    }
  }
}

Canvas withShadow(const Canvas &sprite, int margin, float dx, float dy, float blurRadius, float alpha) {
  Canvas shadow(sprite.width() + 2 * margin, sprite.height() + 2 * margin);
  for (int y = 0; y < sprite.height(); y++) {
    for (int x = 0; x < sprite.width(); x++) {
      float a = sprite.premultiplied(x, y).a;
      // The offset is truncated to whole pixels. The shadow is black, with alpha equal to the
      // sprite's alpha times alpha.
      int sx = x + margin + static_cast<int>(dx), sy = y + margin + static_cast<int>(dy);
      if (a > 0 && sx >= 0 && sy >= 0 && sx < shadow.width() && sy < shadow.height()) shadow.premultiplied(sx, sy) = {0, 0, 0, a * alpha};
    }
  }
  // The blur spreads the mask. The margin gives it room, because the blur fades toward transparent
  // at the canvas edges.
  blur(shadow, static_cast<int>(blurRadius));
  // The sprite goes on top without the offset, so only the shadow is shifted.
  shadow.draw(sprite, margin, margin);
  return shadow;
}

Canvas hoverVersion(const Canvas &sprite, Colour glowColour, int glowRadius) {
  // A margin of twice the glow radius gives the blur room before the crop.
  int m = glowRadius * 2;
  Canvas halo = silhouette(sprite, glowColour);
  Canvas out(sprite.width() + 2 * m, sprite.height() + 2 * m);
  out.draw(halo, m, m);
  blur(out, glowRadius);
  // Strengthen the halo so it reads against busy backgrounds.
  for (int y = 0; y < out.height(); y++) {
    for (int x = 0; x < out.width(); x++) {
      Colour &p = out.premultiplied(x, y);
      // Pixels with any alpha are scaled by 2.2 and clamped to 1, which thickens the faint blurred
      // edge; empty pixels stay empty.
      float k = std::min(2.2f, p.a > 0 ? 2.2f : 0.0f);
      p = {std::min(p.r * k, 1.0f), std::min(p.g * k, 1.0f), std::min(p.b * k, 1.0f), std::min(p.a * k, 1.0f)};
    }
  }
  Canvas bright(sprite.width(), sprite.height());
  for (int y = 0; y < sprite.height(); y++) {
    for (int x = 0; x < sprite.width(); x++) {
      Colour c = sprite.straight(x, y);
      // Each channel is lifted and clamped: straight red 0.5 becomes 0.64.
      bright.set(x, y, {std::min(c.r * 1.18f + 0.05f, 1.0f), std::min(c.g * 1.15f + 0.04f, 1.0f), std::min(c.b * 1.08f + 0.02f, 1.0f), c.a});
    }
  }
  // The crop that follows keeps only the glow that falls inside the sprite's own rectangle.
  out.draw(bright, m, m);
  // The hover picture must match the sprite's size: the engine draws it in the same cell.
  return out.cropped(m, m, sprite.width(), sprite.height());
}

Canvas silhouette(const Canvas &sprite, Colour colour) {
  Canvas out(sprite.width(), sprite.height());
  for (int y = 0; y < sprite.height(); y++) {
    for (int x = 0; x < sprite.width(); x++) {
      float a = sprite.premultiplied(x, y).a;
      // set premultiplies the colour. Pixels where the sprite has zero alpha stay transparent.
      if (a > 0) out.set(x, y, withAlpha(colour, a * colour.a));
    }
  }
  return out;
}
