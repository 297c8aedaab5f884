// The WAV writer behind --audio-out: header, appended frames, sizes patched at the end.
#include "engine/sound/wav_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/system/system.h"

namespace {

// Values are written little-endian whatever the host order.
void put16(uint8_t *p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

void put32(uint8_t *p, uint32_t v) {
  put16(p, v);
  put16(p + 2, v >> 16);
}

// A WAV file cannot describe more data than this.
constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;

}  // namespace

bool KWavWriter::open(const char *path, uint32_t rate) {
  close();
  // "e" is the glibc flag that opens the file close-on-exec.
  file_ = fopen(path, "wbe");
  if (!file_) {
    KSystem::log("Sound: cannot write %s (%s), ERROR", path, strerror(errno));
    return false;
  }
  path_ = path;
  rate_ = rate;
  dataBytes_ = 0;
  failed_ = false;
  // The sizes start as placeholders of 0; close() writes the real ones.
  writeHeader(0);
  return true;
}

void KWavWriter::writeHeader(uint32_t dataBytes) {
  uint8_t header[44];
  memcpy(header, "RIFF", 4);
  // 36 counts "WAVE", the 24-byte format chunk and the data chunk's 8-byte header.
  put32(header + 4, 36 + dataBytes);
  memcpy(header + 8, "WAVEfmt ", 8);
  put32(header + 16, 16);
  put16(header + 20, 1);         // integer PCM
  put16(header + 22, 2);         // stereo
  put32(header + 24, rate_);
  // Byte rate is rate × 2 channels × 2 bytes, so 48000 Hz gives 192000, and a block is 4 bytes.
  put32(header + 28, rate_ * 4);
  put16(header + 32, 4);
  put16(header + 34, 16);
  memcpy(header + 36, "data", 4);
  put32(header + 40, dataBytes);
  if (fwrite(header, 1, sizeof header, file_) != sizeof header) failed_ = true;
}

void KWavWriter::append(const int16_t *frames, uint32_t count) {
  if (!file_ || failed_ || count == 0) return;
  uint64_t bytes = static_cast<uint64_t>(count) * 4;
  // A call that would overflow is dropped whole, not cut.
  if (dataBytes_ + bytes > kMaxDataBytes) return;  // the file is full; the rest is not kept
  uint8_t little[4096];
  for (uint32_t done = 0; done < count;) {
    // The 4096-byte buffer holds 1024 stereo frames per write.
    uint32_t n = std::min<uint32_t>(count - done, sizeof little / 4);
    for (uint32_t i = 0; i < n * 2; i++) put16(little + 2 * i, static_cast<uint16_t>(frames[2 * done + i]));
    if (fwrite(little, 4, n, file_) != n) {
      failed_ = true;
      KSystem::log("Sound: cannot write %s (%s), ERROR", path_.c_str(), strerror(errno));
      return;
    }
    done += n;
  }
  // Bytes are counted only once every piece was written.
  dataBytes_ += bytes;
}

void KWavWriter::close() {
  if (!file_) return;
  // The header is rewritten only when every write succeeded; kMaxDataBytes keeps the count within
  // 32 bits.
  if (!failed_ && fseek(file_, 0, SEEK_SET) == 0) writeHeader(static_cast<uint32_t>(dataBytes_));
  if (fclose(file_) != 0 || failed_) KSystem::log("Sound: %s may be incomplete, ERROR", path_.c_str());
  file_ = nullptr;
}
