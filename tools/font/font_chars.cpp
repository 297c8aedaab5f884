// The characters a font is baked with.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/system/encoding.h"
#include "font_baker.h"

std::vector<uint32_t> defaultCharacters() {
  std::vector<uint32_t> codes;
  auto range = [&](uint32_t first, uint32_t last) {
    for (uint32_t c = first; c <= last; c++) codes.push_back(c);
  };
  range(0x20, 0x7E);    // ASCII
  range(0xA0, 0xFF);    // Latin-1 supplement
  range(0x100, 0x17F);  // Latin Extended-A
  range(0x300, 0x36F);  // combining diacritical marks
  range(0x370, 0x3FF);  // Greek and Coptic
  range(0x400, 0x4FF);  // Cyrillic
  // Typography that translated texts use: dashes, quotes, bullet, ellipsis, per mille,
  // guillemets, euro, trade mark, the replacement character.
  for (uint32_t c : {0x2010u, 0x2011u, 0x2012u, 0x2013u, 0x2014u, 0x2015u, 0x2018u, 0x2019u, 0x201Au, 0x201Bu,
                     0x201Cu, 0x201Du, 0x201Eu, 0x201Fu, 0x2020u, 0x2021u, 0x2022u, 0x2026u, 0x2030u, 0x2039u,
                     0x203Au, 0x20ACu, 0x2116u, 0x2122u, 0xFFFDu})
    codes.push_back(c);
  return codes;
}

bool charactersFromFile(const std::string &path, std::vector<uint32_t> &out, std::string &problem) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    problem = "cannot read " + path;
    return false;
  }
  std::stringstream bytes;
  bytes << file.rdbuf();
  std::string text = bytes.str();
  out.clear();
  out.push_back(' ');  // every font needs a space: the text input caret takes its size
  for (int32_t position = 0;;) {
    uint32_t code = KEncoding::decodeChar(KEncoding::kUtf8, text.c_str(), &position, true);
    if (code == 0) break;
    if (code < 32 || code == 0xFEFF || (code >= 0x7F && code < 0xA0)) continue;
    out.push_back(code);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  if (out.size() == 1 && text.find(' ') == std::string::npos) {
    problem = path + " holds no characters";
    return false;
  }
  return true;
}
