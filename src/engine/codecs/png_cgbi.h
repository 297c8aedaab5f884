// Rewrites the CgBI variant of PNG (blue-green-red samples, premultiplied colour, a bare
// deflate stream) into a standard PNG that libpng can read.
#pragma once

#include <cstdint>
#include <vector>

// True when the first chunk after the signature is "CgBI".
bool isCgbiPng(const uint8_t *data, uint32_t size);

// Builds a standard PNG from the header, palette, transparency and image data chunks: the
// image data becomes one zlib stream (the bare deflate data between a zlib header and its
// Adler-32 checksum). The samples keep their order and premultiplication. False (with a log
// line) when the chunks or the deflate data are broken.
bool rewriteCgbiPng(const uint8_t *data, uint32_t size, std::vector<uint8_t> *out);
