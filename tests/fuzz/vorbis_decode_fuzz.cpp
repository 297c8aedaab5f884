// libFuzzer target: Ogg Vorbis from memory — open, decode whole, and stream with a seek.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sound/vorbis_decoder.h"

// libvorbisfile 1.3.7 itself loses 8 bytes when some damaged files fail to open (see
// corpus/vorbis_decode_fuzz/vorbisfile_open_leak.ogg); leaks of our own code are still caught.
extern "C" const char *__lsan_default_suppressions() { return "leak:libvorbisfile.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > (1u << 20)) return 0;
  KPcmFormat format;
  std::vector<uint8_t> pcm;
  std::string error;
  if (!decodeVorbis(data, size, format, pcm, size_t(8) << 20, error)) {
    if (!pcm.empty() || error.empty()) __builtin_trap();
    return 0;
  }
  if (pcm.empty() || pcm.size() % format.blockAlign != 0) __builtin_trap();

  // As a stream: pieces, a seek to the middle, more pieces.
  KVorbisDecoder decoder;
  if (!decoder.open(data, size, error)) return 0;
  uint8_t piece[4096];
  for (int i = 0; i < 4 && decoder.read(piece, sizeof piece) > 0; i++) {
  }
  decoder.seekSeconds(decoder.totalSeconds() / 2);
  for (int i = 0; i < 4 && decoder.read(piece, sizeof piece) > 0; i++) {
  }
  return 0;
}
