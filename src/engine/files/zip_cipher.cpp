// Traditional PKWARE zip encryption: the three-key stream cipher over each entry's bytes.
#include "engine/files/zip_cipher.h"

#include <array>

namespace {

// The CRC-32 table of the zip format (reflected polynomial 0xEDB88320).
constexpr std::array<uint32_t, 256> makeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; n++) {
    uint32_t c = n;
    for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

// Built at compile time by makeCrcTable. Each entry is the CRC remainder of its index byte after
// eight shift-and-xor steps.
constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();

uint32_t crcStep(uint32_t crc, uint8_t byte) { return kCrcTable[(crc ^ byte) & 0xff] ^ (crc >> 8); }

}  // namespace

KZipCipher::KZipCipher(const char *password) : keys_{0x12345678u, 0x23456789u, 0x34567890u} {
  // The password's bytes, up to its terminating 0, pass through update as if they were plaintext,
  // so the starting keys depend only on the password.
  for (const char *c = password; *c; c++) update(static_cast<uint8_t>(*c));
}

uint8_t KZipCipher::keyStreamByte() const {
  uint32_t temp = (keys_[2] | 2) & 0xffff;
  return static_cast<uint8_t>((temp * (temp ^ 1)) >> 8);
}

void KZipCipher::update(uint8_t plain) {
  keys_[0] = crcStep(keys_[0], plain);
  keys_[1] = (keys_[1] + (keys_[0] & 0xff)) * 134775813u + 1;
  keys_[2] = crcStep(keys_[2], static_cast<uint8_t>(keys_[1] >> 24));
}

// Each byte is xored with the key byte, then the keys advance by the recovered plaintext.
// Decryption must therefore see the bytes in the same order as encryption did.
void KZipCipher::decrypt(uint8_t *data, size_t length) {
  for (size_t i = 0; i < length; i++) {
    data[i] ^= keyStreamByte();
    update(data[i]);
  }
}

void KZipCipher::encrypt(uint8_t *data, size_t length) {
  for (size_t i = 0; i < length; i++) {
    uint8_t plain = data[i];
    data[i] ^= keyStreamByte();
    // The keys advance by the byte as it was before xoring, the same plaintext decrypt feeds to
    // update, so both sides stay in step.
    update(plain);
  }
}
