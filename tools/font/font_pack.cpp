// Packing glyph cells onto texture pages: a skyline packer that puts each cell at the lowest
// (then leftmost) place it fits, tried on ever larger pages until one holds every glyph.
#include <algorithm>
#include <cstddef>
#include <numeric>

#include "font_baker.h"

namespace {

constexpr int kMaxPageSize = 1024;
constexpr int kMaxPages = 8;
constexpr int kGap = 1;  // transparent pixels between cells besides their own margins

struct Segment {
  int x, y, width;
};

class Skyline {
 public:
  Skyline(int width, int height) : width_(width), height_(height), segments_{{0, 0, width}} {}

  // The place for a cell of w x h, or false when the page is full.
  bool insert(int w, int h, int &outX, int &outY) {
    int bestY = height_, bestIndex = -1, bestX = 0;
    for (size_t i = 0; i < segments_.size(); i++) {
      int y = 0;
      if (!fits(i, w, h, y)) continue;
      if (y < bestY || (y == bestY && segments_[i].x < bestX)) {
        bestY = y, bestIndex = static_cast<int>(i), bestX = segments_[i].x;
      }
    }
    if (bestIndex < 0) return false;
    place(static_cast<size_t>(bestIndex), bestX, bestY + h, w);
    outX = bestX;
    outY = bestY;
    return true;
  }

 private:
  // Resting on the highest segment under [x, x + w).
  bool fits(size_t index, int w, int h, int &y) const {
    int x = segments_[index].x;
    if (x + w > width_) return false;
    int left = w;
    y = 0;
    for (size_t i = index; left > 0; i++) {
      if (i >= segments_.size()) return false;
      y = std::max(y, segments_[i].y);
      if (y + h > height_) return false;
      left -= segments_[i].width;
    }
    return true;
  }

  void place(size_t index, int x, int top, int w) {
    segments_.insert(segments_.begin() + static_cast<ptrdiff_t>(index), {x, top, w});
    // Trim or remove the segments the new one covers.
    for (size_t i = index + 1; i < segments_.size();) {
      Segment &s = segments_[i];
      int end = x + w;
      if (s.x >= end) break;
      int cut = end - s.x;
      if (cut >= s.width) {
        segments_.erase(segments_.begin() + static_cast<ptrdiff_t>(i));
        continue;
      }
      s.x += cut;
      s.width -= cut;
      break;
    }
    // Neighbours at the same height become one.
    for (size_t i = 0; i + 1 < segments_.size();) {
      if (segments_[i].y == segments_[i + 1].y) {
        segments_[i].width += segments_[i + 1].width;
        segments_.erase(segments_.begin() + static_cast<ptrdiff_t>(i) + 1);
      } else {
        i++;
      }
    }
  }

  int width_, height_;
  std::vector<Segment> segments_;
};

// Packs in the given order onto pages of one size; the number of pages used, or 0 when more
// than maxPages would be needed.
int packOnPages(std::vector<BakedGlyph> &glyphs, const std::vector<size_t> &order, int width, int height,
                int maxPages) {
  std::vector<Skyline> pages;
  pages.emplace_back(width, height);
  for (size_t index : order) {
    BakedGlyph &g = glyphs[index];
    int x = 0, y = 0;
    size_t page = 0;
    while (page < pages.size() && !pages[page].insert(g.width + kGap, g.height + kGap, x, y)) page++;
    if (page == pages.size()) {
      if (static_cast<int>(pages.size()) == maxPages) return 0;
      pages.emplace_back(width, height);
      if (!pages.back().insert(g.width + kGap, g.height + kGap, x, y)) return 0;  // larger than a page
    }
    g.page = static_cast<int>(page);
    g.x = x;
    g.y = y;
  }
  return static_cast<int>(pages.size());
}

// Pages end below their lowest cell, at a multiple of four rows.
int usedHeight(const std::vector<BakedGlyph> &glyphs, int height) {
  int used = 0;
  for (const BakedGlyph &g : glyphs) used = std::max(used, g.y + g.height + kGap);
  used = (used + 3) / 4 * 4;
  return used < height ? used : height;
}

}  // namespace

bool packGlyphs(std::vector<BakedGlyph> &glyphs, PageLayout &layout) {
  // Tall cells first, then wide ones: the skyline stays flat.
  std::vector<size_t> order(glyphs.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (glyphs[a].height != glyphs[b].height) return glyphs[a].height > glyphs[b].height;
    if (glyphs[a].width != glyphs[b].width) return glyphs[a].width > glyphs[b].width;
    return glyphs[a].code < glyphs[b].code;
  });
  // One page: the smallest power-of-two page (square or twice as wide as high) that holds
  // everything; otherwise as many of the largest pages as needed.
  for (int width = 64; width <= kMaxPageSize; width *= 2) {
    for (int height : {width / 2, width}) {
      if (packOnPages(glyphs, order, width, height, 1) == 1) {
        layout = {width, usedHeight(glyphs, height), 1};
        return true;
      }
    }
  }
  int count = packOnPages(glyphs, order, kMaxPageSize, kMaxPageSize, kMaxPages);
  if (count == 0) return false;
  layout = {kMaxPageSize, usedHeight(glyphs, kMaxPageSize), count};
  return true;
}
