// Writes the entries as a ustar archive; long names use the prefix field or a
// "././@LongLink" record.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "pak.h"

namespace {

// Tar works in 512-byte blocks; a ustar header holds a 100-byte name and a 155-byte prefix.
constexpr size_t kBlock = 512;
constexpr size_t kNameField = 100;
constexpr size_t kPrefixField = 155;
// Names longer than this are refused by writeTarArchive before the archive is opened.
constexpr size_t kMaxTarName = 255;  // what the engine keeps of a long name

using Block = unsigned char[kBlock];

// width - 1 octal digits and a NUL; values too large for the field are clamped.
void putOctal(unsigned char *field, size_t width, uint64_t value) {
  // The largest value width - 1 octal digits hold: 2097151 for the 8-byte fields, 8589934591 for
  // the 12-byte size and time fields.
  uint64_t largest = (uint64_t{1} << (3 * (width - 1))) - 1;
  char text[32];
  snprintf(text, sizeof text, "%0*llo", static_cast<int>(width - 1),
           static_cast<unsigned long long>(std::min(value, largest)));
  // Copies the digits and their terminating NUL.
  memcpy(field, text, width);
}

void putText(unsigned char *field, size_t width, const std::string &text) {
  // Shorter text leaves the field's remaining bytes as fillHeader zeroed them, so it ends in NUL.
  memcpy(field, text.data(), std::min(width, text.size()));  // a full field has no NUL
}

// The header checksum: the byte sum with the checksum field counted as spaces.
void putChecksum(Block block) {
  memset(block + 148, ' ', 8);
  unsigned sum = 0;
  for (size_t i = 0; i < kBlock; i++) sum += block[i];
  // Six digits, a NUL and then a space, in the 8-byte field at offset 148.
  snprintf(reinterpret_cast<char *>(block + 148), 7, "%06o", sum);
  block[155] = ' ';
}

void fillHeader(Block block, const std::string &name, const std::string &prefix, char type,
                uint64_t size, int64_t modificationTime) {
  memset(block, 0, kBlock);
  putText(block, kNameField, name);
  putOctal(block + 100, 8, type == '5' ? 0755 : 0644);
  putOctal(block + 108, 8, 0);
  putOctal(block + 116, 8, 0);
  putOctal(block + 124, 12, size);
  // Times at or before the epoch are written as 0.
  putOctal(block + 136, 12, modificationTime > 0 ? static_cast<uint64_t>(modificationTime) : 0);
  block[156] = static_cast<unsigned char>(type);
  memcpy(block + 257, "ustar", 6);
  memcpy(block + 263, "00", 2);
  putText(block + 345, kPrefixField, prefix);
  // The checksum comes last, once every other field is in place.
  putChecksum(block);
}

// Splits a name of more than 100 characters at a "/" into prefix and name fields.
bool splitName(const std::string &name, std::string *prefix, std::string *rest) {
  // Slashes are tried left to right; the first leaving a prefix of at most 155 and a rest of 1 to
  // 100 characters wins, so "data/" followed by 115 characters fails at the first slash and moves
  // on to a later one.
  for (size_t slash = name.find('/'); slash != std::string::npos;
       slash = name.find('/', slash + 1)) {
    size_t restLength = name.size() - slash - 1;
    if (slash <= kPrefixField && restLength > 0 && restLength <= kNameField) {
      *prefix = name.substr(0, slash);
      *rest = name.substr(slash + 1);
      return true;
    }
  }
  return false;
}

bool writeBlocks(FILE *out, const void *data, size_t size) {
  static const Block zeros = {};
  // Pads to the next block boundary: 700 bytes get 324 zeros, a whole multiple gets none.
  size_t padding = (kBlock - size % kBlock) % kBlock;
  return fwrite(data, 1, size, out) == size && fwrite(zeros, 1, padding, out) == padding;
}

bool writeEntry(FILE *out, const PakEntry &entry, std::string *error) {
  std::string data;
  if (!entry.isFolder && !readWholeFile(entry.diskPath, &data, error)) return false;
  char type = entry.isFolder ? '5' : '0';
  std::string prefix, name = entry.name;
  Block block;
  // When no split fits, a "././@LongLink" record carrying the whole name and a NUL comes first,
  // and the header keeps only the first 100 characters.
  if (entry.name.size() > kNameField && !splitName(entry.name, &prefix, &name)) {
    std::string longName = entry.name + '\0';
    fillHeader(block, "././@LongLink", "", 'L', longName.size(), 0);
    if (!writeBlocks(out, block, kBlock) || !writeBlocks(out, longName.data(), longName.size())) {
      *error = "cannot write " + entry.name;
      return false;
    }
    name = entry.name.substr(0, kNameField);
  }
  fillHeader(block, name, prefix, type, data.size(), entry.modificationTime);
  if (!writeBlocks(out, block, kBlock) || !writeBlocks(out, data.data(), data.size())) {
    *error = "cannot write " + entry.name;
    return false;
  }
  return true;
}

}  // namespace

bool writeTarArchive(const std::vector<PakEntry> &entries, const char *outPath,
                     std::string *error) {
  for (const PakEntry &entry : entries) {
    if (entry.name.size() > kMaxTarName) {
      *error = "name longer than 255 characters: " + entry.name;
      return false;
    }
  }
  FILE *out = fopen(outPath, "wb");
  if (!out) {
    *error = std::string("cannot create ") + outPath;
    return false;
  }
  bool ok = true;
  for (const PakEntry &entry : entries) {
    if (!(ok = writeEntry(out, entry, error))) break;
  }
  // Two zero blocks mark the end of the archive.
  static const unsigned char end[2 * kBlock] = {};
  if (ok && fwrite(end, 1, sizeof end, out) != sizeof end) {
    *error = std::string("cannot write ") + outPath;
    ok = false;
  }
  // The stream is always closed; a close error is reported only when nothing failed earlier, so
  // the first message is kept.
  if (fclose(out) != 0 && ok) {
    *error = std::string("cannot finish ") + outPath;
    ok = false;
  }
  return ok;
}
