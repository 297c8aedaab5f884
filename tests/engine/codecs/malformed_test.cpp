// Broken files from fixtures/codecs/malformed/: each decode fails cleanly with its log line.
// Inputs the fuzzers once crashed on are kept here too.
#include <gtest/gtest.h>

#include "engine/codecs/codecs_test_support.h"
#include "engine/codecs/image.h"
#include "engine/system/system.h"

namespace {

// A fixture under malformed/, the decoder type, and the exact line expected after the time prefix.
// Null means the log must stay empty.
struct Case {
  const char *file;
  int32_t type;
  const char *line;  // null: refused without a log line
};

// Lines must match the decoders' text exactly. Messages from the PNG and JPEG libraries arrive
// prefixed with "library error:". The null entries are refusals that write no line, such as
// bmp_header_size_20 and most of the GIF structure cases.
const Case kCases[] = {
    {"tga_short_header.tga", K_IMAGE_TGA, "TGA: file is too short"},
    {"tga_id_past_end.tga", K_IMAGE_TGA, "TGA: file is too short"},
    {"tga_map_entry_16.tga", K_IMAGE_TGA, "TGA: unsupported color map entry size of 16 bits"},
    {"tga_map_past_end.tga", K_IMAGE_TGA, "TGA: file is too short"},
    {"tga_depth_12.tga", K_IMAGE_TGA, "TGA: unsupported pixel depth of 12"},
    {"tga_grey_depth_24.tga", K_IMAGE_TGA, "TGA: unsupported pixel depth of 24"},
    {"tga_raw_truncated.tga", K_IMAGE_TGA, "TGA: file is too short"},
    {"tga_zero_width.tga", K_IMAGE_TGA, "TGA: unsupported picture size of 0x3"},
    {"tga_too_wide.tga", K_IMAGE_TGA, "TGA: unsupported picture size of 65535x3"},
    {"tga_4000x4000_tiny.tga", K_IMAGE_TGA, "TGA: file is too short"},
    {"tga_index_out_of_range.tga", K_IMAGE_TGA,
     "TGA: color map index 20 is out of range (the map has 15 entries)"},
    {"tga_rle_crosses_row.tga", K_IMAGE_TGA,
     "TGA: decompressing past the end of the current scanline at 4,0; length was 2"},
    {"tga_rle_truncated.tga", K_IMAGE_TGA, "TGA: end of file met while decompressing"},

    {"bmp_short_info_header.bmp", K_IMAGE_BMP, "BMP: file is too short"},
    {"bmp_header_size_20.bmp", K_IMAGE_BMP, nullptr},
    {"bmp_not_bm.bmp", K_IMAGE_BMP, nullptr},
    {"bmp_depth_2.bmp", K_IMAGE_BMP, "BMP: unsupported bit depth of 2 for uncompressed data"},
    {"bmp_rle8_depth_24.bmp", K_IMAGE_BMP, "BMP: unsupported bit depth of 24 for RLE8 method"},
    {"bmp_rle4_depth_8.bmp", K_IMAGE_BMP, "BMP: unsupported bit depth of 8 for RLE4 method"},
    {"bmp_bitfields_depth_24.bmp", K_IMAGE_BMP,
     "BMP: unsupported bit depth of 24 for bitfields method"},
    {"bmp_compression_5.bmp", K_IMAGE_BMP, "BMP: unsupported compression method 5"},
    {"bmp_rows_truncated.bmp", K_IMAGE_BMP, "BMP: file is too short"},
    {"bmp_too_wide.bmp", K_IMAGE_BMP, "BMP: unsupported picture size of 100000x3"},
    {"bmp_height_int_min.bmp", K_IMAGE_BMP, "BMP: unsupported picture size of 5x2147483648"},
    {"bmp_4000x4000_tiny.bmp", K_IMAGE_BMP, "BMP: file is too short"},
    {"bmp_index_out_of_range.bmp", K_IMAGE_BMP,
     "BMP: palette index 10 is out of range (the palette has 4 entries)"},
    {"bmp_rle8_truncated.bmp", K_IMAGE_BMP, "BMP: end of file met while decompressing"},

    {"gif_not_gif.gif", K_IMAGE_GIF, nullptr},
    {"gif_trailer_first.gif", K_IMAGE_GIF, nullptr},
    {"gif_unknown_block.gif", K_IMAGE_GIF, nullptr},
    {"gif_global_table_past_end.gif", K_IMAGE_GIF, nullptr},
    {"gif_no_image.gif", K_IMAGE_GIF, nullptr},
    {"gif_huge_screen.gif", K_IMAGE_GIF, "GIF: unsupported picture size of 65535x65535"},
    {"gif_code_size_12.gif", K_IMAGE_GIF, "GIF: invalid LZW minimum code size of 12"},
    {"gif_invalid_code.gif", K_IMAGE_GIF, "GIF: invalid LZW code"},

    {"png_truncated.png", K_IMAGE_PNG, "PNG: library error: read past the end of the data"},
    {"png_bad_crc.png", K_IMAGE_PNG, "PNG: library error: IHDR: CRC error"},
    {"png_not_png.png", K_IMAGE_PNG, "PNG: library error: Not a PNG file"},
    {"png_8000x8000_tiny.png", K_IMAGE_PNG, "PNG: file is too short for a 8000x8000 picture"},
    {"png_cgbi_bad_deflate.png", K_IMAGE_PNG, "PNG: broken CgBI file (bad deflate data)"},

    {"jpg_not_jpeg.jpg", K_IMAGE_JPG,
     "Jpeg: library error: Not a JPEG file: starts with 0x00 0x01"},
    {"jpg_empty.jpg", K_IMAGE_JPG, "Jpeg: library error: Empty input file"},
};

// decodeFixture clears the log before each decode, so only this file's lines are searched. A
// failed decode must also leave pixels null.
TEST(Malformed, EachFileFailsWithItsLogLine) {
  for (const Case &c : kCases) {
    KImage image;
    EXPECT_FALSE(codecs_test::decodeFixture(c.type, std::string("malformed/") + c.file, &image))
        << c.file;
    // Even a rejected file must leave no buffer behind in the record.
    EXPECT_EQ(image.pixels, nullptr) << c.file;
    if (c.line)
      EXPECT_TRUE(codecs_test::logHasLine(c.line)) << c.file << ": " << KSystem::getMemoryLog();
    else
      EXPECT_EQ(KSystem::getMemoryLog(), "") << c.file;
  }
}

// Every prefix of every good file fails cleanly or decodes: never a crash or an over-read
// (the sanitizer build checks that).
TEST(Malformed, EveryCutOfAGoodFileIsSafe) {
  // These good fixtures cover run-length and paletted TGA, 4-bit and bit-field BMP, interlaced
  // GIF, and PNG with tRNS or in CgBI form.
  const struct {
    const char *file;
    int32_t type;
  } files[] = {{"tga/rle_mapped8.tga", K_IMAGE_TGA}, {"tga/rgba32.tga", K_IMAGE_TGA},
               {"bmp/pal4.bmp", K_IMAGE_BMP},       {"bmp/bitfields565.bmp", K_IMAGE_BMP},
               {"gif/interlaced.gif", K_IMAGE_GIF}, {"png/palette_trns.png", K_IMAGE_PNG},
               {"png/cgbi.png", K_IMAGE_PNG}};
  for (const auto &f : files) {
    std::vector<uint8_t> bytes = codecs_test::readFixture(f.file);
    // Takes every proper prefix, from the empty one up to one byte short; the full file is left
    // out.
    for (size_t n = 0; n < bytes.size(); ++n) {
      // Copying the prefix into its own vector makes the allocation exactly n bytes. A read past n
      // then leaves the buffer, where the sanitizer sees it; reading inside the original bytes
      // would go unnoticed.
      std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + n);  // exact size for the sanitizer
      KImage image;
      // Either result is allowed, but it must be consistent: success brings pixels and failure
      // leaves none. The log is not checked because the cut point changes which error appears.
      if (KImageHandler::decodeImage(f.type, cut.data(), uint32_t(n), &image))
        EXPECT_NE(image.pixels, nullptr) << f.file << " cut to " << n;
      else
        EXPECT_EQ(image.pixels, nullptr) << f.file << " cut to " << n;
    }
  }
}

}  // namespace
