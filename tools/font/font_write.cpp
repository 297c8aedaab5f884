// Writing a baked font: the ".ktext" glyph table (with the kerning pairs after the glyph
// lines) and run-length TGA pages, each written to a temporary file and renamed into place.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "font_baker.h"

namespace {

bool writeWhole(const std::string &path, const std::string &bytes, std::string &problem) {
  std::string temporary = path + ".part";
  FILE *file = fopen(temporary.c_str(), "wb");
  bool ok = file && fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (file) ok = fclose(file) == 0 && ok;
  if (ok) ok = rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    remove(temporary.c_str());
    problem = "cannot write " + path;
  }
  return ok;
}

void put16(std::string &out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8 & 0xFF);
}

// 32-bit true colour, run-length packets that never cross a row, top row first.
std::string encodeTga(const std::vector<uint32_t> &pixels, int width, int height) {
  std::string out;
  out += '\0';    // no image ID
  out += '\0';    // no colour map
  out += '\x0A';  // run-length true colour
  out.append(5, '\0');
  put16(out, 0);
  put16(out, 0);
  put16(out, width);
  put16(out, height);
  out += '\x20';  // 32 bits a pixel
  out += '\x28';  // 8 alpha bits, top row first
  auto putPixel = [&](uint32_t p) {  // red in the low byte; TGA stores blue, green, red, alpha
    out += static_cast<char>(p >> 16 & 0xFF);
    out += static_cast<char>(p >> 8 & 0xFF);
    out += static_cast<char>(p & 0xFF);
    out += static_cast<char>(p >> 24 & 0xFF);
  };
  for (int y = 0; y < height; y++) {
    const uint32_t *row = pixels.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width;) {
      int run = 1;
      while (x + run < width && run < 128 && row[x + run] == row[x]) run++;
      if (run > 1) {
        out += static_cast<char>(0x80 | (run - 1));
        putPixel(row[x]);
        x += run;
        continue;
      }
      // A raw packet up to the next run of at least two equal pixels.
      int raw = 1;
      while (x + raw < width && raw < 128 && !(x + raw + 1 < width && row[x + raw] == row[x + raw + 1])) raw++;
      out += static_cast<char>(raw - 1);
      for (int i = 0; i < raw; i++) putPixel(row[x + i]);
      x += raw;
    }
  }
  return out;
}

std::string tableText(const BakedFont &font, const PageLayout &layout, const BakeOptions &options) {
  std::string text = "%ktext 1 " + std::to_string(layout.count) + " " + std::to_string(font.glyphs.size()) +
                     " ; " + font.family + ", " + std::to_string(options.size) + " px, baked by lumenfall-font\n";
  char line[160];
  for (const BakedGlyph &g : font.glyphs) {
    snprintf(line, sizeof line, "%u %d %d %d %d %d %d %d %d %d\n", g.code, g.x, g.y, g.x + g.width - 1,
             g.y + g.height - 1, g.advance, font.lineHeight, g.page, g.offsetX, g.offsetY);
    text += line;
  }
  // Readers of the glyph lines alone stop before this section.
  if (!font.kerning.empty()) {
    text += "%kerning " + std::to_string(font.kerning.size()) + "\n";
    for (const KerningPair &pair : font.kerning) {
      snprintf(line, sizeof line, "%u %u %d\n", pair.left, pair.right, pair.amount);
      text += line;
    }
  }
  return text;
}

}  // namespace

bool writeFont(const std::string &gameFolder, int number, const BakedFont &font, const PageLayout &layout,
               const BakeOptions &options, std::string &problem) {
  mkdir(gameFolder.c_str(), 0777);
  std::string folder = gameFolder + "/data";
  mkdir(folder.c_str(), 0777);
  folder += "/texts";
  mkdir(folder.c_str(), 0777);
  std::string base = folder + "/font_" + std::to_string(number);
  for (int page = 0; page < layout.count; page++) {
    std::vector<uint32_t> pixels(static_cast<size_t>(layout.width) * layout.height, clearPixel(options));
    for (const BakedGlyph &g : font.glyphs) {
      if (g.page != page) continue;
      for (int y = 0; y < g.height; y++) {
        for (int x = 0; x < g.width; x++) {
          pixels[static_cast<size_t>(g.y + y) * layout.width + g.x + x] = g.pixels[static_cast<size_t>(y) * g.width + x];
        }
      }
    }
    if (!writeWhole(base + "_" + std::to_string(page) + ".tga", encodeTga(pixels, layout.width, layout.height), problem))
      return false;
  }
  if (!writeWhole(base + ".ktext", tableText(font, layout, options), problem)) return false;
  for (int page = layout.count; page < 8; page++) remove((base + "_" + std::to_string(page) + ".tga").c_str());
  return true;
}
