// KText: loading the glyph table and the pages, the block index, glyph lookup and the
// settings given to every page.
#include <algorithm>
#include <cstring>

#include "engine/files/resource.h"
#include "engine/render/batch.h"
#include "engine/render/graphic.h"
#include "engine/system/system.h"
#include "text/text.h"
#include "text/text_switches.h"

namespace {

// Code points are grouped in blocks of 2048 (11 bits); each block that has glyphs gets a table of
// 2048 cells.
constexpr int32_t kBlockBits = 11;
constexpr uint32_t kBlockCells = 1u << kBlockBits;  // code points per block
// The sprite count that the shared batch's buffer is allocated for.
constexpr int32_t kBatchSprites = 200;

// One batch per process, shared by every font; a replacement set through useBatch is returned
// instead of it while it is set.
struct SharedBatch {
  std::unique_ptr<KBatch> batch;
  bool allocated = false;
  KBatch *replacement = nullptr;
};

// A function-local static, made on the first call.
SharedBatch &sharedBatch() {
  static SharedBatch shared;
  return shared;
}

}  // namespace

KText::KText() = default;

// Only the pages a font was given ownership of are deleted.
KText::~KText() {
  for (int32_t k = 0; k < kTextMaxPages; k++) {
    if (pageOwned_[k]) delete pages_[k];
  }
}

// Passing nullptr goes back to the shared batch. The replacement is not deleted here.
void KText::useBatch(KBatch *batch) { sharedBatch().replacement = batch; }

KBatch *KText::batch() {
  SharedBatch &shared = sharedBatch();
  if (shared.replacement) return shared.replacement;
  if (!shared.batch) shared.batch.reset(KBatch::create());
  // A batch made before the graphics device existed gets its buffer on a later call.
  if (shared.batch && !shared.allocated) shared.allocated = shared.batch->allocate(kBatchSprites);
  return shared.batch.get();
}

bool KText::loadGlyphTable(const char *path, int32_t *pageCount, int32_t *glyphCount) {
  // A table read earlier is dropped before reading, so a failed load leaves the font without a
  // table.
  ownedTable_.clear();
  if (tableOwned_) setGlyphTable(nullptr);
  char *data = nullptr;
  uint32_t size = 0;
  if (!KResource::loadFile(path, &data, &size)) {
    KSystem::log("Font: cannot read the glyph table %s", path);
    return false;
  }
  KGlyphTableRead read;
  bool ok = readGlyphTable(data, size, path, read);
  delete[] data;
  if (!ok) return false;
  ownedTable_ = std::move(read.glyphs);
  // The order matters: setGlyphTable clears kerning_ and tableOwned_, so the ownership flag and
  // the kerning pairs must be set after it.
  setGlyphTable(ownedTable_.data());
  tableOwned_ = true;
  setKerningPairs(std::move(read.kerning));
  if (pageCount) *pageCount = read.pageCount;
  if (glyphCount) *glyphCount = read.glyphCount;
  return true;
}

// The table runs until a glyph with code 0. A table passed in is not owned, and the owned copy is
// freed once it is no longer the table in use. Kerning is dropped and both indexes are rebuilt.
void KText::setGlyphTable(const KTextGlyph *table) {
  if (tableOwned_ && table != ownedTable_.data()) ownedTable_.clear();
  tableOwned_ = false;
  table_ = table;
  kerning_.clear();
  buildBlockIndex();
  indexKerning();
}

void KText::setKerningPairs(std::vector<KTextKerning> pairs) {
  // kerning_ must be sorted by left code, and by right code within each left code: indexKerning's
  // equal_range and kernAfter's binary search both rely on it.
  kerning_ = std::move(pairs);
  indexKerning();
}

// Each glyph learns where its pairs as the left character are, so a glyph without pairs costs
// one comparison.
void KText::indexKerning() {
  kerningRanges_.clear();
  if (!table_ || kerning_.empty()) return;
  int32_t count = 0;
  while (table_[count].code != 0) count++;
  // Two entries per glyph hold its half-open run in kerning_. With pairs (A,V), (A,W), (T,o), the
  // glyph A gets [0, 2) and a glyph with no pairs gets an empty run.
  kerningRanges_.assign(static_cast<size_t>(count) * 2, 0);
  for (int32_t i = 0; i < count; i++) {
    auto range = std::equal_range(kerning_.begin(), kerning_.end(), KTextKerning{table_[i].code, 0, 0},
                                  [](const KTextKerning &a, const KTextKerning &b) { return a.left < b.left; });
    kerningRanges_[2 * i] = static_cast<int32_t>(range.first - kerning_.begin());
    kerningRanges_[2 * i + 1] = static_cast<int32_t>(range.second - kerning_.begin());
  }
}

float KText::kernAfter(const KTextGlyph *before, uint32_t code) const {
  if (!before || !kerningOn_ || kerningRanges_.empty()) return 0;
  // before must point into table_, since its index is found by pointer difference.
  size_t index = static_cast<size_t>(before - table_);
  int32_t first = kerningRanges_[2 * index], end = kerningRanges_[2 * index + 1];
  while (first < end) {  // binary search on the right code
    int32_t middle = (first + end) / 2;
    uint32_t right = static_cast<uint32_t>(kerning_[static_cast<size_t>(middle)].right);
    if (right == code) return static_cast<float>(kerning_[static_cast<size_t>(middle)].amount);
    if (right < code) first = middle + 1;
    else end = middle;
  }
  return 0;
}

float KText::kerning(uint32_t left, uint32_t right) const {
  // 0 when either code has no glyph, because kernAfter gets nullptr for a missing left glyph.
  return findGlyph(right) ? kernAfter(findGlyph(left), right) : 0.0f;
}

// Each run of glyphs in one 2048-code-point block gets a table of glyph index + 1 per code.
// Only the first run of a block is ever searched, so tables keep a block's glyphs together.
void KText::buildBlockIndex() {
  blockKeys_.clear();
  blockTables_.clear();
  blockCount_ = 0;
  if (!table_) return;
  int32_t previous = -1;
  for (int32_t i = 0; table_[i].code != 0; i++) {
    const KTextGlyph &glyph = table_[i];
    // Key and cell split the code: 0x41 is cell 0x41 of key 0, and 20013 is cell 1581 of key 9 (9
    // × 2048 = 18432).
    int32_t key = static_cast<int32_t>(static_cast<uint32_t>(glyph.code) >> kBlockBits);
    // A new table begins whenever the key differs from the previous glyph's, so a table sorted by
    // code gets one table per block.
    if (blockCount_ == 0 || key != previous) {
      blockKeys_.push_back(key);
      // The cells start at 0, meaning absent; a glyph is stored as its index + 1.
      blockTables_.emplace_back(new int32_t[kBlockCells]());
      blockCount_++;
      previous = key;
    }
    // Pages outside the eight cannot be drawn: such a glyph counts as absent.
    if (glyph.page < 0 || glyph.page >= kTextMaxPages) continue;
    blockTables_.back()[static_cast<uint32_t>(glyph.code) & (kBlockCells - 1)] = i + 1;
  }
}

const KTextGlyph *KText::findGlyph(uint32_t code) const {
  int32_t key = static_cast<int32_t>(code >> kBlockBits);
  // Keys are scanned in order and the first match decides, even when that cell is empty.
  for (int32_t b = 0; b < blockCount_; b++) {
    if (blockKeys_[b] != key) continue;
    int32_t cell = blockTables_[b][code & (kBlockCells - 1)];
    return cell ? &table_[cell - 1] : nullptr;
  }
  return nullptr;
}

bool KText::place(uint32_t code, Placed &out) const {
  if (code == 0) return false;
  const KTextGlyph *glyph = findGlyph(code);
  if (!glyph) return false;
  // With glyph metrics off, every glyph is taken from page 0 with zero offsets. The per-page
  // vertical offset and advance extra are still added.
  bool metrics = KTextSwitches::glyphMetrics;
  out.glyph = glyph;
  out.page = metrics ? glyph->page : 0;
  out.offsetX = metrics ? static_cast<float>(glyph->offsetX) : 0.0f;
  out.offsetY = (metrics ? static_cast<float>(glyph->offsetY) : 0.0f) + pageYOffset_[out.page];
  out.advance = static_cast<float>(glyph->advance) + pageAdvanceExtra_[out.page];
  return true;
}

void KText::usePage(int32_t page, int32_t &inUse) {
  // The batch is only restarted when the page changes. inUse follows the page asked for even when
  // that page is absent.
  if (page == inUse) return;
  KBatch *shared = batch();
  if (!shared) return;
  if (inUse >= 0) shared->end();
  shared->begin(pages_[page]);  // an absent page leaves the batch idle: nothing is drawn
  inUse = page;
}

bool KText::hasGlyph(uint32_t code) { return code != 0 && findGlyph(code) != nullptr; }

// Scans the raw table, so it also finds glyphs the block index leaves out: those on pages out of
// range and those in a block's later runs.
bool KText::hasGlyphLinear(uint32_t code) {
  if (!table_ || code == 0) return false;
  for (const KTextGlyph *glyph = table_; glyph->code != 0; glyph++) {
    if (static_cast<uint32_t>(glyph->code) == code) return true;
  }
  return false;
}

// The first glyph's height serves as the font's line height; without a table it is 0.
int32_t KText::getHeight() { return table_ ? table_[0].height : 0; }

int32_t KText::getEncoding() { return KTextSwitches::defaultEncoding; }

float KText::charAdvance(uint32_t code, float spacing) {
  Placed placed;
  if (!place(code, placed)) return 0;
  // The character's advance with spacing and offset, without kerning.
  return placed.advance + spacing + placed.offsetX;
}

float KText::charOffsetX(uint32_t code) {
  Placed placed;
  return place(code, placed) ? placed.offsetX : 0.0f;
}

void KText::setColour(float red, float green, float blue, float alpha) {
  // The colour is kept so that pages set later get it from setPage.
  colour_[0] = red;
  colour_[1] = green;
  colour_[2] = blue;
  colour_[3] = alpha;
  for (KGraphic *page : pages_) {
    if (page) page->setColor(red, green, blue, alpha);
  }
}

void KText::setColour(const float rgba[4]) { setColour(rgba[0], rgba[1], rgba[2], rgba[3]); }

// Only stored: drawLineClipped passes alpha_ with each region instead of setting it on the pages.
void KText::setAlpha(float alpha) { alpha_ = alpha; }

void KText::setBlendMode(int32_t mode) {
  blendMode_ = mode;
  for (KGraphic *page : pages_) {
    if (page) page->setBlendMode(mode);
  }
}

void KText::setPage(int32_t page, KGraphic *picture, bool owned) {
  if (page < 0 || page >= kTextMaxPages) return;
  // The old page is deleted only when owned and not the picture being set again; a null picture is
  // never owned.
  if (pageOwned_[page] && pages_[page] != picture) delete pages_[page];
  pages_[page] = picture;
  pageOwned_[page] = picture && owned;
  if (picture) {
    picture->setColor(colour_[0], colour_[1], colour_[2], colour_[3]);
    picture->setBlendMode(blendMode_);
  }
}

KGraphic *KText::getPage(int32_t page) const {
  return page >= 0 && page < kTextMaxPages ? pages_[page] : nullptr;
}

void KText::setPageYOffset(int32_t page, float offset) {
  if (page >= 0 && page < kTextMaxPages) pageYOffset_[page] = offset;
}

void KText::setPageAdvanceExtra(int32_t page, float extra) {
  if (page >= 0 && page < kTextMaxPages) pageAdvanceExtra_[page] = extra;
}

bool KText::loadPage(int32_t page, const char *path) {
  if (page < 0 || page >= kTextMaxPages) {
    KSystem::log("Font: page %d of %s is past the %d pages a font has", page, path, kTextMaxPages);
    return false;
  }
  // The slot is emptied first, so a failed load leaves it empty rather than holding the old page.
  setPage(page, nullptr, false);
  KGraphic *picture = KGraphic::create();
  if (!picture) return false;
  picture->setSmoothing(true);
  if (!picture->loadFromFile(path)) {
    KSystem::log("Font: cannot load the texture page %s", path);
    delete picture;
    return false;
  }
  batch();  // the first page of the process makes the shared batch
  setPage(page, picture, true);
  return true;
}

// Builds a page's file name by adding page to the number ending the first page's name, or to 1 if
// the name has no digits. "font1.png" with page 2 gives "font3.png", "font.png" with page 1 gives
// "font2.png", and "font01.png" with page 1 gives "font2.png". Page 0 keeps the name as given.
// Only digits before the last dot that follows the last slash count, and the result is cut to size
// - 1 characters.
void KText::pagePath(const char *firstPage, int32_t page, char *out, int32_t size) {
  if (size <= 0) return;
  char path[KSystem::kPathSize];
  std::strncpy(path, firstPage ? firstPage : "", sizeof path - 1);
  path[sizeof path - 1] = 0;
  size_t length = std::strlen(path);
  const char *dot = std::strrchr(path, '.');
  const char *slash = std::strrchr(path, '/');
  size_t numberEnd = dot && (!slash || dot > slash) ? static_cast<size_t>(dot - path) : length;
  size_t numberStart = numberEnd;
  while (numberStart > 0 && path[numberStart - 1] >= '0' && path[numberStart - 1] <= '9') numberStart--;
  long number = 1;  // a name without digits counts as 1
  if (numberStart < numberEnd) {
    number = 0;
    for (size_t i = numberStart; i < numberEnd && number < 100000000; i++) number = number * 10 + (path[i] - '0');
  }
  std::string result(path, numberStart);
  if (page == 0) {
    result = path;
  } else {
    result += std::to_string(number + page);
    result += path + numberEnd;
  }
  std::strncpy(out, result.c_str(), static_cast<size_t>(size) - 1);
  out[size - 1] = 0;
}

bool KText::loadFont(const char *tablePath, const char *firstPage) {
  int32_t pageCount = 0;
  if (!loadGlyphTable(tablePath, &pageCount)) return false;
  // The page count comes from the glyph table, and loading stops at the first page that fails.
  for (int32_t k = 0; k < pageCount; k++) {
    char path[KSystem::kPathSize];
    pagePath(firstPage, k, path, sizeof path);
    if (!loadPage(k, path)) return false;  // the pages loaded so far stay
  }
  return true;
}
