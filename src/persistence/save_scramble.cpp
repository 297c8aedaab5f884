// Block scrambling: XOR with a key byte, then a rotation by bits of the same key.
#include "persistence/save_scramble.h"

namespace {

// Scrambles and restores record blocks with a key stream taken from the block's file position.
// Each byte is XORed with a key byte and then rotated left by 0 to 7 bits chosen from that key;
// unscrambleBlock rotates right and then XORs. The check byte XORs the scrambled bytes with a byte
// folded from the position, so it can be verified before unscrambling.
uint8_t foldBytes(uint32_t word) {
  return static_cast<uint8_t>(word ^ (word >> 8) ^ (word >> 16) ^ (word >> 24));
}

uint8_t rotateLeft(uint8_t value, int bits) {
  return bits == 0 ? value : static_cast<uint8_t>((value << bits) | (value >> (8 - bits)));
}

uint8_t rotateRight(uint8_t value, int bits) {
  return bits == 0 ? value : static_cast<uint8_t>((value >> bits) | (value << (8 - bits)));
}

int rotation(uint8_t key) { return ((key >> 4) ^ key) & 7; }

}  // namespace

uint8_t scrambleBlock(uint32_t position, uint8_t *bytes, size_t n) {
  uint32_t state = position * kScrambleMultiplier + kScrambleAddend;
  for (size_t i = 0; i < n; i++, state += kScrambleMultiplier) {
    uint8_t key = foldBytes(state);
    bytes[i] = rotateLeft(static_cast<uint8_t>(bytes[i] ^ key), rotation(key));
  }
  return blockCheckByte(position, bytes, n);
}

uint8_t blockCheckByte(uint32_t position, const uint8_t *bytes, size_t n) {
  uint8_t check = foldBytes(position);
  for (size_t i = 0; i < n; i++) check ^= bytes[i];
  return check;
}

void unscrambleBlock(uint32_t position, uint8_t *bytes, size_t n) {
  uint32_t state = position * kScrambleMultiplier + kScrambleAddend;
  for (size_t i = 0; i < n; i++, state += kScrambleMultiplier) {
    uint8_t key = foldBytes(state);
    bytes[i] = static_cast<uint8_t>(rotateRight(bytes[i], rotation(key)) ^ key);
  }
}
