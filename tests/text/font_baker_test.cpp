// lumenfall-font: unusable arguments, and fonts baked from DejaVu into a scratch game folder:
// the glyph table the engine reads, cells packed without overlap inside their pages, margins
// left clear, kerning pairs, the default character set, stale pages removed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/codecs/image.h"
#include "text/glyph_table.h"
#include "read_file.h"

namespace {

const std::string kTool = std::string(LUMENFALL_BINARY_DIR) + "/tools/font/lumenfall-font";
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool exists(const std::string &path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

class FontBaker : public testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/lumenfall-font-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    temp_ = folder;
  }
  void TearDown() override { EXPECT_EQ(std::system(("rm -rf " + temp_).c_str()), 0); }

  // Exit status; what the tool wrote to standard error goes to errors.
  int bake(const std::string &arguments, std::string &errors) {
    int status = std::system((kTool + " " + arguments + " >/dev/null 2>" + temp_ + "/errors.txt").c_str());
    errors = readFile(temp_ + "/errors.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string temp_;
};

TEST_F(FontBaker, UnusableArgumentsExitWithOneLine) {
  struct Case {
    std::string arguments;
    int status;
    const char *message;
  } cases[] = {
      {"", 2, "expected a font file, a size, a game folder and a font number"},
      {"font.ttf x game 1", 2, "the size must be 4 to 256 pixels"},
      {"font.ttf 20 game 0", 2, "the font number must be 1 or more"},
      {"font.ttf 20 game 1 --outline 0", 2, "--outline needs a width of 1 to 16 pixels"},
      {"font.ttf 20 game 1 --shadow 2", 2, "--shadow needs an offset DX,DY"},
      {"font.ttf 20 game 1 --bold", 2, "unknown option --bold"},
      {"font.ttf 20 game 1 --chars /no/such/file", 2, "cannot read /no/such/file"},
      {"/no/such/font.ttf 20 " + temp_ + " 1", 1, "cannot open /no/such/font.ttf as a font"},
  };
  for (const Case &c : cases) {
    std::string errors;
    EXPECT_EQ(bake(c.arguments, errors), c.status) << c.arguments;
    EXPECT_EQ(errors.rfind("lumenfall-font: ", 0), 0u) << errors;
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  }
}

TEST_F(FontBaker, BakedTablesAndPagesAreWhatTheEngineReads) {
  if (!exists(kDejaVu)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  std::ofstream(temp_ + "/chars.txt") << "AVTo gj\xCE\xA9\xE2\x82\xAC\n\xEE\x80\x80";  // and a private-use character
  std::string texts = temp_ + "/game/data/texts/";
  ASSERT_EQ(std::system(("mkdir -p " + texts + " && touch " + texts + "font_3_1.tga").c_str()), 0);
  std::string errors;
  ASSERT_EQ(bake(kDejaVu + " 14 " + temp_ + "/game 3 --chars " + temp_ + "/chars.txt --outline 1 --shadow 2,1", errors),
            0)
      << errors;
  EXPECT_FALSE(exists(texts + "font_3_1.tga"));  // a stale page of an earlier bake

  std::string table = readFile(texts + "font_3.ktext");
  KGlyphTableRead read;
  ASSERT_TRUE(readGlyphTable(table.data(), table.size(), "font_3.ktext", read));
  EXPECT_EQ(read.pageCount, 1);
  EXPECT_EQ(read.glyphCount, 9);  // space, A V T o g j, Omega, euro; DejaVu has no private use
  ASSERT_EQ(read.glyphs.size(), 10u);
  for (size_t i = 1; i + 1 < read.glyphs.size(); i++) EXPECT_LT(read.glyphs[i - 1].code, read.glyphs[i].code);
  bool kernsAV = false;
  for (const KTextKerning &pair : read.kerning) kernsAV |= pair.left == 'A' && pair.right == 'V' && pair.amount < 0;
  EXPECT_TRUE(kernsAV);

  std::string page = readFile(texts + "font_3_0.tga");
  KImage image;
  ASSERT_TRUE(KImageHandler::decodeImage(K_IMAGE_TGA, reinterpret_cast<const uint8_t *>(page.data()),
                                         uint32_t(page.size()), &image));
  ASSERT_TRUE(image.hasAlpha);
  auto alphaAt = [&](int x, int y) { return image.pixels[size_t(y) * image.width + x] >> 24; };
  for (size_t i = 0; i + 1 < read.glyphs.size(); i++) {
    const KTextGlyph &g = read.glyphs[i];
    ASSERT_GE(g.left, 0);
    ASSERT_GE(g.top, 0);
    ASSERT_LT(g.right, image.width);
    ASSERT_LT(g.bottom, image.height);
    EXPECT_EQ(g.height, read.glyphs[0].height);
    // Cells never overlap.
    for (size_t j = 0; j < i; j++) {
      const KTextGlyph &o = read.glyphs[j];
      bool apart = g.right < o.left || o.right < g.left || g.bottom < o.top || o.bottom < g.top;
      EXPECT_TRUE(apart) << g.code << " overlaps " << o.code;
    }
    // A clear border all round; ink inside every glyph but the space.
    uint32_t ink = 0;
    for (int y = g.top; y <= g.bottom; y++) {
      for (int x = g.left; x <= g.right; x++) {
        bool border = x == g.left || x == g.right || y == g.top || y == g.bottom;
        if (border) {
          EXPECT_EQ(alphaAt(x, y), 0u) << "glyph " << g.code << " at " << x << ", " << y;
        }
        ink += alphaAt(x, y);
      }
    }
    EXPECT_EQ(ink > 0, g.code != ' ') << g.code;
    // The pen moves by the font's advance: offsetX (the cell's left edge) plus advance.
    EXPECT_GT(g.advance + g.offsetX, 0) << g.code;
  }
  image.release();
}

TEST_F(FontBaker, DefaultCharactersFitOnePage) {
  if (!exists(kDejaVu)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  std::string errors;
  ASSERT_EQ(bake(kDejaVu + " 10 " + temp_ + "/game 1", errors), 0) << errors;
  std::string table = readFile(temp_ + "/game/data/texts/font_1.ktext");
  KGlyphTableRead read;
  ASSERT_TRUE(readGlyphTable(table.data(), table.size(), "font_1.ktext", read));
  EXPECT_EQ(read.pageCount, 1);
  EXPECT_GT(read.glyphCount, 750);
  // Latin-1, Latin Extended-A, Greek and Cyrillic are there.
  for (int32_t code : {0xE9, 0x17E, 0x3A9, 0x416, 0x2014, 0x20AC}) {
    bool found = false;
    for (const KTextGlyph &g : read.glyphs) found |= g.code == code;
    EXPECT_TRUE(found) << std::hex << code;
  }
}

}  // namespace
