// Ogg Vorbis from memory: vorbisfile's callbacks over KMemorySource, reads, seeks, whole decodes.
#include "engine/sound/vorbis_decoder.h"

#include <algorithm>
#include <cstring>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

size_t KMemorySource::read(void *buffer, size_t bytes) {
  // Position stays within size because seek clamps it and read adds no more than what is left, so
  // at the end count is 0 and nothing is copied.
  size_t count = std::min(bytes, size - position);
  if (count) memcpy(buffer, data + position, count);
  position += count;
  return count;
}

void KMemorySource::seek(int64_t offset, int whence) {
  int64_t base = whence == 0 ? 0 : whence == 1 ? static_cast<int64_t>(position) : static_cast<int64_t>(size);
  int64_t target = base + offset;
  // A target before the start lands on 0 and one past the end lands on size, so a seek never
  // fails.
  position = static_cast<size_t>(std::clamp<int64_t>(target, 0, static_cast<int64_t>(size)));
}

namespace {

// vorbisfile expects fread semantics, counting whole items of size bytes; the zero check avoids
// dividing by zero.
size_t readCallback(void *buffer, size_t size, size_t count, void *source) {
  if (size == 0) return 0;
  return static_cast<KMemorySource *>(source)->read(buffer, size * count) / size;
}

// This always reports success, because seek clamps instead of failing.
int seekCallback(void *source, ogg_int64_t offset, int whence) {
  static_cast<KMemorySource *>(source)->seek(offset, whence);
  return 0;
}

// The bytes belong to the caller, so closing frees nothing.
int closeCallback(void *) { return 0; }

long tellCallback(void *source) { return static_cast<long>(static_cast<KMemorySource *>(source)->position); }

const char *openError(int code) {
  switch (code) {
    case OV_ENOTVORBIS: return "not an Ogg Vorbis file";
    case OV_EBADHEADER: return "bad Vorbis header";
    case OV_EVERSION: return "unsupported Vorbis version";
    case OV_EREAD: return "read error";
    default: return "damaged Ogg Vorbis data";
  }
}

}  // namespace

// link starts at -1 so that the first read always differs from it and checks the first link's
// layout.
struct KVorbisDecoder::State {
  OggVorbis_File file;
  int link = -1;
};

KVorbisDecoder::KVorbisDecoder() : state_(new State) {}

KVorbisDecoder::~KVorbisDecoder() {
  close();
  delete state_;
}

bool KVorbisDecoder::open(const uint8_t *data, size_t size, std::string &error) {
  close();
  // The source is a member, so the address handed to vorbisfile stays valid while the decoder
  // lives.
  source_ = KMemorySource{data, size, 0};
  ov_callbacks callbacks = {&readCallback, &seekCallback, &closeCallback, &tellCallback};
  int code = ov_open_callbacks(&source_, &state_->file, nullptr, 0, callbacks);
  if (code != 0) {
    error = openError(code);
    return false;
  }
  // This is set before the checks so that the close() calls on their failure paths run ov_clear.
  open_ = true;
  vorbis_info *info = ov_info(&state_->file, -1);
  if (!info || (info->channels != 1 && info->channels != 2)) {
    error = std::to_string(info ? info->channels : 0) + " channels (mono or stereo only)";
    close();
    return false;
  }
  if (info->rate < static_cast<long>(kMinSampleRate) || info->rate > static_cast<long>(kMaxSampleRate)) {
    error = "sample rate " + std::to_string(info->rate) + " Hz out of range";
    close();
    return false;
  }
  // The format is 16-bit because read asks ov_read for 16-bit samples whatever the file held.
  format_ = makePcmFormat(static_cast<uint16_t>(info->channels), static_cast<uint32_t>(info->rate), 16);
  state_->link = -1;
  return true;
}

void KVorbisDecoder::close() {
  if (open_) ov_clear(&state_->file);
  open_ = false;
}

double KVorbisDecoder::totalSeconds() {
  if (!open_) return 0.0;
  double total = ov_time_total(&state_->file, -1);
  return total > 0 ? total : 0.0;
}

int32_t KVorbisDecoder::read(uint8_t *buffer, int32_t bytes) {
  if (!open_) return -1;
  // This trims to whole frames; for example, stereo 16-bit has a blockAlign of 4, so a request for
  // 10 bytes becomes 8.
  bytes -= bytes % format_.blockAlign;
  int32_t done = 0;
  while (done < bytes) {
    int link = 0;
    // The arguments ask for little-endian (0), 2-byte words (2) and signed samples (1); the call
    // returns bytes written, possibly fewer than asked.
    long count = ov_read(&state_->file, reinterpret_cast<char *>(buffer + done), bytes - done, 0, 2, 1, &link);
    if (count == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
    if (count < 0) return -1;
    // End of data: done may be below bytes, and 0 means nothing was left.
    if (count == 0) break;
    // A chained file whose next link has another layout cannot continue in this buffer.
    if (link != state_->link) {
      vorbis_info *info = ov_info(&state_->file, link);
      // A later link with a different channel count or rate would mislabel the samples already in
      // this buffer.
      if (!info || info->channels != format_.channels || info->rate != static_cast<long>(format_.sampleRate)) {
        return -1;
      }
      state_->link = link;
    }
    done += static_cast<int32_t>(count);
  }
  return done;
}

bool KVorbisDecoder::seekSeconds(double seconds) {
  if (!open_) return false;
  // ov_time_seek returns 0 on success.
  return ov_time_seek(&state_->file, seconds) == 0;
}

bool decodeVorbis(const uint8_t *data, size_t size, KPcmFormat &format, std::vector<uint8_t> &pcm,
                  size_t maxBytes, std::string &error) {
  pcm.clear();
  KVorbisDecoder decoder;
  if (!decoder.open(data, size, error)) return false;
  format = decoder.format();
  // The output grows one 64 KiB piece at a time, each resized up and then shrunk back to what was
  // decoded.
  constexpr int32_t kPiece = 65536;
  for (;;) {
    size_t at = pcm.size();
    pcm.resize(at + kPiece);
    int32_t count = decoder.read(pcm.data() + at, kPiece);
    if (count < 0) {
      pcm.clear();
      error = "damaged Ogg Vorbis data";
      return false;
    }
    pcm.resize(at + count);
    if (count == 0) break;
    // The limit is checked after each piece; the message rounds down to whole MiB, so a maxBytes
    // of 64 MiB reads "64 MB".
    if (pcm.size() > maxBytes) {
      pcm.clear();
      error = "decodes to more than " + std::to_string(maxBytes >> 20) + " MB";
      return false;
    }
  }
  // A file can open and still decode to zero samples.
  if (pcm.empty()) {
    error = "no sound data";
    return false;
  }
  return true;
}
