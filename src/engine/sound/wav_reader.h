// readWav: the PCM format and sound data of a RIFF WAVE file in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sound/pcm_format.h"

// Walks the chunks of a RIFF WAVE file: "fmt " gives the format, every "data" chunk's body is
// appended to pcm (cleared first), and the walk stops once both were seen. Integer PCM of 8
// or 16 bits, mono or stereo, at 4000 to 192000 Hz is accepted (also in the extensible
// layout); anything else fails with error naming what was wrong. A data chunk cut short by
// the end of the file keeps what is there and says so in warning.
bool readWav(const uint8_t *data, size_t size, KPcmFormat &format, std::vector<uint8_t> &pcm,
             std::string &error, std::string &warning);
