// Traditional PKWARE zip encryption: the three-key stream cipher over each entry's bytes.
// (Debian's minizip is built without it, so entries are read raw and deciphered here.)
#pragma once

#include <cstddef>
#include <cstdint>

// Each encrypted entry starts with 12 enciphered bytes; the last one checks the password.
constexpr size_t kZipCipherHeaderSize = 12;

class KZipCipher {
 public:
  explicit KZipCipher(const char *password);
  void decrypt(uint8_t *data, size_t length);
  void encrypt(uint8_t *data, size_t length);

 private:
  uint8_t keyStreamByte() const;
  void update(uint8_t plain);

  uint32_t keys_[3];
};
