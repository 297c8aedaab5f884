// Block scrambling of the record stream: each block's bytes are mixed with a key stream
// drawn from the block's position in the file, and a check byte guards them.
#pragma once

#include <cstddef>
#include <cstdint>

// The key stream's 32-bit state starts at position × kScrambleMultiplier + kScrambleAddend
// and grows by kScrambleMultiplier after each byte. Every file of every version uses them.
constexpr uint32_t kScrambleMultiplier = 0x2C9277B5u;
constexpr uint32_t kScrambleAddend = 0x6A09E667u;

// Scrambles n bytes in place as a block starting at position; returns its check byte.
uint8_t scrambleBlock(uint32_t position, uint8_t *bytes, size_t n);
// The check byte of n scrambled bytes stored at position.
uint8_t blockCheckByte(uint32_t position, const uint8_t *bytes, size_t n);
// Restores n scrambled bytes in place (the check byte must have been compared first).
void unscrambleBlock(uint32_t position, uint8_t *bytes, size_t n);
