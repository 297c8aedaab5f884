// Save file names and the escaping of names inside them.
#include "persistence/save_names.h"

#include <cstdint>
#include <cstring>

namespace {

// Turns profile and save names into file name parts and builds the save file paths from them.
// fileNamePart escapes unsafe bytes as "%" and two uppercase hex digits. When the escaped name
// exceeds its limit, it keeps a cut prefix and appends "%h" with the 16-digit FNV-1a hash of the
// unescaped name. partsPath shares kFileNameBudget between one or two parts after the fixed bytes.
const char kHex[] = "0123456789ABCDEF";

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Whether the byte at i must be escaped.
bool unsafeAt(const std::string &name, size_t i) {
  unsigned char c = static_cast<unsigned char>(name[i]);
  if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return true;
  // A "." is escaped only next to another ".", so "a.b" stays while ".." becomes "%2E%2E" and no
  // run of two dots survives.
  if (c == '.') return (i > 0 && name[i - 1] == '.') || (i + 1 < name.size() && name[i + 1] == '.');
  // A "%" before two hex digits would read as an escape; escaping it keeps names apart.
  if (c == '%') return i + 2 < name.size() && isHexDigit(name[i + 1]) && isHexDigit(name[i + 2]);
  return false;
}

uint64_t hashOf(const char *text) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const char *c = text; *c; c++) hash = (hash ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
  return hash;
}

// The escaped name cut to at most length bytes, never inside an escape or a UTF-8 character.
std::string cut(const std::string &escaped, size_t length) {
  size_t end = length < escaped.size() ? length : escaped.size();
  for (;;) {
    // Steps end back while it would split a "%XX" escape or land on a UTF-8 continuation byte;
    // e.g. "ab%2Fc" cut to 4 finds "%" at 2 and drops end to 2, giving "ab".
    size_t percent = escaped.rfind('%', end ? end - 1 : 0);
    bool insideEscape = percent != std::string::npos && end > percent && end < percent + 3;
    bool insideCharacter = end < escaped.size() && (static_cast<unsigned char>(escaped[end]) & 0xC0) == 0x80;
    if (end == 0 || (!insideEscape && !insideCharacter)) break;
    end--;
  }
  return escaped.substr(0, end);
}

std::string partsPath(const std::string &folder, const char *first, const char *second) {
  // "profile_" and ".sav" are 12 bytes, plus 1 for the "_" between two parts, leaving 231 of 244
  // for a named save.
  const size_t fixed = std::strlen("profile_") + std::strlen(".sav") + (second ? 1 : 0);
  size_t budget = kFileNameBudget - fixed;
  std::string a = fileNamePart(first, budget);
  std::string b = second ? fileNamePart(second, budget) : "";
  // When both parts together exceed the budget, each is redone to half (115 bytes of 231), even
  // one that fitted alone.
  if (a.size() + b.size() > budget) {
    a = fileNamePart(first, budget / 2);
    if (second) b = fileNamePart(second, budget / 2);
  }
  return folder + "/profile_" + a + (second ? "_" + b : "") + ".sav";
}

}  // namespace

std::string fileNamePart(const char *name, size_t limit) {
  std::string text = name ? name : "";
  std::string escaped;
  for (size_t i = 0; i < text.size(); i++) {
    if (!unsafeAt(text, i)) {
      escaped += text[i];
      continue;
    }
    unsigned char c = static_cast<unsigned char>(text[i]);
    escaped += '%';
    escaped += kHex[c >> 4];
    escaped += kHex[c & 15];
  }
  if (escaped.size() <= limit) return escaped;
  uint64_t hash = hashOf(text.c_str());
  std::string mark = "%h";
  for (int shift = 60; shift >= 0; shift -= 4) mark += kHex[(hash >> shift) & 15];
  // The mark is "%h" plus 16 digits, 18 bytes, so the escaped text is cut to limit minus 18.
  return cut(escaped, limit > mark.size() ? limit - mark.size() : 0) + mark;
}

std::string profileListPath(const std::string &folder) { return folder + "/profiles.sav"; }

std::string runningGamePath(const std::string &folder, const char *profileName) {
  return partsPath(folder, profileName, nullptr);
}

std::string namedGamePath(const std::string &folder, const char *profileName, const char *saveName) {
  return partsPath(folder, profileName, saveName);
}

std::string olderBonusGamePath(const std::string &folder, const char *profileName) {
  return partsPath(folder, profileName, "ce");
}
