// Pixel conversions of screen capture: resampling and the two 32-bit channel orders.
#pragma once

#include <cstdint>

// Scales src (sw x sh) to dst (dw x dh): the source position advances in 16.16 fixed point by
// source size * 65536 / output size from 0.5, and the four pixels around it (clamped at the
// edges) are averaged channel by channel.
void resampleAverage(const uint32_t *src, int32_t sw, int32_t sh, uint32_t *dst, int32_t dw,
                     int32_t dh);

// Exchanges bits 0-7 and 16-23 of every pixel (encoder layout <-> picture layout).
void swapRedBlue(uint32_t *pixels, int64_t count);
