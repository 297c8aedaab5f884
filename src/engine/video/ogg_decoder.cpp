// Ogg demultiplexing with libogg, Theora pictures with libtheora's decoder, Vorbis sound with
// libvorbis's synthesis layer.
#include "engine/video/ogg_decoder.h"

#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <cmath>

#include "engine/system/system.h"
#include "engine/video/video_data_source.h"

namespace {

#ifdef LUMENFALL_VIDEO_FUZZ_LIMITS
constexpr int64_t kMaxPixels = 320 * 240;
constexpr long kMaxBuffered = 1 << 20;
#else
constexpr int64_t kMaxPixels = 4096 * 2304;  // a 4K picture, or two side by side at 2K
constexpr long kMaxBuffered = 64 << 20;      // compressed data of one stream read ahead for the other
#endif
constexpr int32_t kReadSize = 16384;
constexpr double kDefaultFramesPerSecond = 30.0;

}  // namespace

struct KOggDecoder::State {
  ogg_sync_state sync;
  ogg_page page;
  ogg_stream_state theoraStream, vorbisStream;
  bool theoraOpen = false, vorbisOpen = false;
  int theoraHeaders = 0, vorbisHeaders = 0;
  th_info theoraInfo;
  th_comment theoraComment;
  th_setup_info *setup = nullptr;
  th_dec_ctx *decoder = nullptr;
  vorbis_info vorbisInfo;
  vorbis_comment vorbisComment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  bool synthesis = false;
  bool syncOpen = false;
};

KOggDecoder::KOggDecoder() : state_(new State) {}

KOggDecoder::~KOggDecoder() {
  close();
  delete state_;
}

void KOggDecoder::close() {
  State &s = *state_;
  if (s.synthesis) {
    vorbis_block_clear(&s.block);
    vorbis_dsp_clear(&s.dsp);
  }
  s.synthesis = false;
  if (s.decoder) th_decode_free(s.decoder);
  s.decoder = nullptr;
  if (s.setup) th_setup_free(s.setup);
  s.setup = nullptr;
  if (s.theoraOpen) {
    ogg_stream_clear(&s.theoraStream);
    th_info_clear(&s.theoraInfo);
    th_comment_clear(&s.theoraComment);
  }
  if (s.vorbisOpen) {
    ogg_stream_clear(&s.vorbisStream);
    vorbis_comment_clear(&s.vorbisComment);
    vorbis_info_clear(&s.vorbisInfo);
  }
  s.theoraOpen = s.vorbisOpen = false;
  s.theoraHeaders = s.vorbisHeaders = 0;
  if (s.syncOpen) ogg_sync_clear(&s.sync);
  s.syncOpen = false;
  videoEnded_ = audioEnded_ = sourceEnded_ = false;
  audioChannels_ = audioRate_ = 0;
  frameCounter_ = 0;
}

// The next page of the file into state_->page; false at the end of the source.
bool KOggDecoder::readPage() {
  State &s = *state_;
  for (;;) {
    int result = ogg_sync_pageout(&s.sync, &s.page);
    if (result == 1) return true;
    if (result < 0) continue;  // bytes skipped to find the next page
    if (sourceEnded_) return false;
    char *buffer = ogg_sync_buffer(&s.sync, kReadSize);
    int32_t count = buffer ? source_->read(buffer, kReadSize) : 0;
    if (count <= 0) {
      sourceEnded_ = true;
      return false;
    }
    ogg_sync_wrote(&s.sync, count);
  }
}

// The page goes to the stream it belongs to; pages of other streams are dropped.
void KOggDecoder::route() {
  State &s = *state_;
  int serial = ogg_page_serialno(&s.page);
  if (s.theoraOpen && serial == s.theoraStream.serialno) ogg_stream_pagein(&s.theoraStream, &s.page);
  if (s.vorbisOpen && serial == s.vorbisStream.serialno) ogg_stream_pagein(&s.vorbisStream, &s.page);
}

// The next packet of one stream, reading pages as needed (those of the other stream wait in
// its state, up to a limit).
bool KOggDecoder::nextPacket(bool video, void *packet) {
  State &s = *state_;
  ogg_stream_state &stream = video ? s.theoraStream : s.vorbisStream;
  ogg_stream_state &other = video ? s.vorbisStream : s.theoraStream;
  bool otherOpen = video ? s.vorbisOpen : s.theoraOpen;
  auto *p = static_cast<ogg_packet *>(packet);
  for (;;) {
    int result = ogg_stream_packetout(&stream, p);
    if (result == 1) return true;
    if (result < 0) continue;  // a gap in the stream: go on after it
    if (otherOpen && other.body_fill - other.body_returned > kMaxBuffered) return false;
    if (!readPage()) return false;
    route();
  }
}

bool KOggDecoder::readHeaders(std::string &error) {
  State &s = *state_;
  bool beginning = true;
  ogg_packet packet;
  for (;;) {
    bool theoraDone = s.theoraOpen && s.theoraHeaders == 3;
    bool vorbisDone = !s.vorbisOpen || s.vorbisHeaders == 3;
    if (!beginning && theoraDone && vorbisDone) return true;
    if (!readPage()) {
      error = s.theoraOpen ? "the file ends in its headers" : "no Theora stream";
      return false;
    }
    if (ogg_page_bos(&s.page) && beginning) {
      // A stream starts: keep the first Theora and the first Vorbis stream, drop the others.
      ogg_stream_state test;
      ogg_stream_init(&test, ogg_page_serialno(&s.page));
      ogg_stream_pagein(&test, &s.page);
      if (ogg_stream_packetpeek(&test, &packet) == 1) {
        if (!s.theoraOpen && th_decode_headerin(&s.theoraInfo, &s.theoraComment, &s.setup, &packet) > 0) {
          s.theoraStream = test;
          s.theoraOpen = true;
          s.theoraHeaders = 1;
          ogg_stream_packetout(&s.theoraStream, &packet);
          continue;
        }
        if (!s.vorbisOpen && vorbis_synthesis_idheader(&packet) &&
            vorbis_synthesis_headerin(&s.vorbisInfo, &s.vorbisComment, &packet) == 0) {
          s.vorbisStream = test;
          s.vorbisOpen = true;
          s.vorbisHeaders = 1;
          ogg_stream_packetout(&s.vorbisStream, &packet);
          continue;
        }
      }
      ogg_stream_clear(&test);
      continue;
    }
    beginning = false;
    if (!s.theoraOpen) {
      error = "no Theora stream";
      return false;
    }
    route();
    while (s.theoraHeaders < 3 && ogg_stream_packetout(&s.theoraStream, &packet) == 1) {
      if (th_decode_headerin(&s.theoraInfo, &s.theoraComment, &s.setup, &packet) <= 0) {
        error = "damaged Theora headers";
        return false;
      }
      s.theoraHeaders++;
    }
    while (s.vorbisOpen && s.vorbisHeaders < 3 && ogg_stream_packetout(&s.vorbisStream, &packet) == 1) {
      if (vorbis_synthesis_headerin(&s.vorbisInfo, &s.vorbisComment, &packet) != 0) {
        // A video with damaged sound still plays, silently.
        KSystem::log("Video: %s: damaged Vorbis headers, playing without sound, WARNING", source_->getDescription());
        ogg_stream_clear(&s.vorbisStream);
        vorbis_comment_clear(&s.vorbisComment);
        vorbis_info_clear(&s.vorbisInfo);
        s.vorbisOpen = false;
        s.vorbisHeaders = 0;
        break;
      }
      s.vorbisHeaders++;
    }
  }
}

bool KOggDecoder::open(KVideoDataSource *source, std::string &error) {
  close();
  State &s = *state_;
  source_ = source;
  ogg_sync_init(&s.sync);
  s.syncOpen = true;
  th_info_init(&s.theoraInfo);
  th_comment_init(&s.theoraComment);
  vorbis_info_init(&s.vorbisInfo);
  vorbis_comment_init(&s.vorbisComment);
  bool ok = readHeaders(error);
  // The headers' records belong to their streams from here on; without a stream they go now.
  if (!s.theoraOpen) {
    th_info_clear(&s.theoraInfo);
    th_comment_clear(&s.theoraComment);
  }
  if (!s.vorbisOpen) {
    vorbis_comment_clear(&s.vorbisComment);
    vorbis_info_clear(&s.vorbisInfo);
  }
  if (!ok) {
    close();
    return false;
  }
  const th_info &info = s.theoraInfo;
  width_ = static_cast<int32_t>(info.pic_width);
  height_ = static_cast<int32_t>(info.pic_height);
  pictureX_ = static_cast<int32_t>(info.pic_x);
  pictureY_ = static_cast<int32_t>(info.pic_y);
  if (width_ <= 0 || height_ <= 0 || static_cast<int64_t>(info.frame_width) * info.frame_height > kMaxPixels) {
    error = "picture of " + std::to_string(info.frame_width) + "x" + std::to_string(info.frame_height) +
            " pixels is too large";
    close();
    return false;
  }
  framesPerSecond_ = info.fps_numerator && info.fps_denominator
                         ? static_cast<double>(info.fps_numerator) / info.fps_denominator
                         : kDefaultFramesPerSecond;
  if (!std::isfinite(framesPerSecond_) || framesPerSecond_ < 0.01 || framesPerSecond_ > 1000.0) {
    framesPerSecond_ = kDefaultFramesPerSecond;
  }
  s.decoder = th_decode_alloc(&info, s.setup);
  th_setup_free(s.setup);
  s.setup = nullptr;
  if (!s.decoder) {
    error = "damaged Theora headers";
    close();
    return false;
  }
  if (s.vorbisOpen) {
    int channels = s.vorbisInfo.channels;
    long rate = s.vorbisInfo.rate;
    if ((channels == 1 || channels == 2) && rate >= 4000 && rate <= 192000 &&
        vorbis_synthesis_init(&s.dsp, &s.vorbisInfo) == 0) {
      vorbis_block_init(&s.dsp, &s.block);
      s.synthesis = true;
      audioChannels_ = channels;
      audioRate_ = static_cast<int32_t>(rate);
    } else {
      KSystem::log("Video: %s: sound of %d channels at %ld Hz cannot be played, WARNING", source_->getDescription(),
                   channels, rate);
    }
  }
  audioEnded_ = !s.synthesis;
  return true;
}

bool KOggDecoder::restart(std::string &error) {
  source_->seek(0);
  return open(source_, error);
}

bool KOggDecoder::decodeFrame(KYuvPlanes &planes, int32_t &x0, int32_t &y0, int64_t &number) {
  State &s = *state_;
  if (videoEnded_ || !s.decoder) return false;
  ogg_packet packet;
  while (nextPacket(true, &packet)) {
    ogg_int64_t granule = -1;
    int result = th_decode_packetin(s.decoder, &packet, &granule);
    int64_t counted = frameCounter_++;
    if (result == TH_DUPFRAME || result < 0) continue;  // the picture stays, or a damaged packet is skipped
    th_ycbcr_buffer buffer;
    if (th_decode_ycbcr_out(s.decoder, buffer) != 0) continue;
    planes.y = buffer[0].data;
    planes.cb = buffer[1].data;
    planes.cr = buffer[2].data;
    planes.yStride = buffer[0].stride;
    planes.cbStride = buffer[1].stride;
    planes.crStride = buffer[2].stride;
    planes.chromaShiftX = buffer[1].width < buffer[0].width ? 1 : 0;
    planes.chromaShiftY = buffer[1].height < buffer[0].height ? 1 : 0;
    x0 = pictureX_;
    y0 = pictureY_;
    int64_t fromGranule = granule >= 0 ? th_granule_frame(s.decoder, granule) : -1;
    number = fromGranule >= 0 ? fromGranule : counted;
    return true;
  }
  videoEnded_ = true;
  return false;
}

bool KOggDecoder::decodeAudio(std::vector<int16_t> &out) {
  State &s = *state_;
  if (audioEnded_) return false;
  float **pcm = nullptr;
  int frames;
  ogg_packet packet;
  while ((frames = vorbis_synthesis_pcmout(&s.dsp, &pcm)) <= 0) {
    if (!nextPacket(false, &packet)) {
      audioEnded_ = true;
      return false;
    }
    if (vorbis_synthesis(&s.block, &packet) == 0) vorbis_synthesis_blockin(&s.dsp, &s.block);
  }
  size_t at = out.size();
  out.resize(at + static_cast<size_t>(frames) * audioChannels_);
  for (int i = 0; i < frames; i++) {
    for (int c = 0; c < audioChannels_; c++) {
      float v = std::clamp(pcm[c][i], -1.0f, 1.0f) * 32767.0f;
      out[at + static_cast<size_t>(i) * audioChannels_ + c] = static_cast<int16_t>(std::lrint(v));
    }
  }
  vorbis_synthesis_read(&s.dsp, frames);
  return true;
}
