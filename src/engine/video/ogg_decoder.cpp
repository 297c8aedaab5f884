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
// Under this build flag the decoder refuses any coded frame larger than this pixel count; setUp
// compares it with the coded frame's width times height.
constexpr int64_t kMaxPixels = 320 * 240;
#else
constexpr int64_t kMaxPixels = 4096 * 2304;  // a 4K picture, or two side by side at 2K
#endif
// Bytes requested from the source each time the sync layer runs out of whole pages.
constexpr int32_t kReadSize = 16384;
// Used when the Theora header gives no frame rate, or one outside 0.01 to 1000 per second.
constexpr double kDefaultFramesPerSecond = 30.0;

}  // namespace

// Keeps the libogg, libtheora and libvorbis structures out of the header; the open flags and the
// non-null pointers tell close which structures hold resources.
struct KOggDecoder::State {
  ogg_sync_state sync;
  ogg_page page;
  ogg_stream_state theoraStream, vorbisStream;
  bool syncOpen = false, theoraOpen = false, vorbisOpen = false;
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
  int64_t soundOut = 0;             // sound frames handed out since the start of the file
  int64_t soundEnd = -1;            // the granule of the sound's last packet, once met
  int64_t lastTheoraGranule = -1;   // the last granules met on pages of either stream
  int64_t lastVorbisGranule = -1;
};

KOggDecoder::KOggDecoder() : state_(new State) {}

KOggDecoder::~KOggDecoder() {
  close();
  delete state_;
}

// Releases only what the flags and pointers say is held, then resets them, so calling it twice, or
// before any open, does nothing more.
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
  if (s.theoraOpen) ogg_stream_clear(&s.theoraStream);
  if (s.vorbisOpen) ogg_stream_clear(&s.vorbisStream);
  // The info and comment structures are initialised together with the sync state in open, so
  // syncOpen also guards their clearing.
  if (s.syncOpen) {
    th_info_clear(&s.theoraInfo);
    th_comment_clear(&s.theoraComment);
    vorbis_comment_clear(&s.vorbisComment);
    vorbis_info_clear(&s.vorbisInfo);
    ogg_sync_clear(&s.sync);
  }
  s.syncOpen = s.theoraOpen = s.vorbisOpen = false;
  s.theoraHeaders = s.vorbisHeaders = 0;
  s.soundOut = 0;
  s.soundEnd = -1;
  s.lastTheoraGranule = s.lastVorbisGranule = -1;
  ended_ = sourceEnded_ = false;
  soundChannels_ = soundRate_ = 0;
  frameCounter_ = 0;
  // Resetting position_ to 0 is what makes restart read the file again from its first byte.
  position_ = 0;
}

// The next page of the file into state_->page; false at the end of the source. The source is
// shared with the clip's other decoder, so every read starts by seeking to this one's place.
bool KOggDecoder::readPage() {
  State &s = *state_;
  for (;;) {
    // A result of 1 is a whole page, 0 means more bytes are needed, and a negative result means
    // bytes were skipped to find the next page.
    int result = ogg_sync_pageout(&s.sync, &s.page);
    if (result == 1) {
      notePage();
      return true;
    }
    if (result < 0) continue;  // bytes skipped to find the next page
    if (sourceEnded_) return false;
    char *buffer = ogg_sync_buffer(&s.sync, kReadSize);
    // The shared source may have been moved by the clip's other decoder since the last read.
    source_->seek(position_);
    int32_t count = buffer ? source_->read(buffer, kReadSize) : 0;
    if (count <= 0) {
      sourceEnded_ = true;
      return false;
    }
    // Only the bytes actually read move this decoder's place in the source.
    position_ += static_cast<uint64_t>(count);
    ogg_sync_wrote(&s.sync, count);
  }
}

// Every page read tells where its stream has got to (the pass length needs both ends).
void KOggDecoder::notePage() {
  State &s = *state_;
  int serial = ogg_page_serialno(&s.page);
  int64_t granule = ogg_page_granulepos(&s.page);
  // A page on which no packet ends carries granule -1 and says nothing about length.
  if (granule < 0) return;
  if (s.theoraOpen && serial == s.theoraStream.serialno) s.lastTheoraGranule = std::max(s.lastTheoraGranule, granule);
  if (s.vorbisOpen && serial == s.vorbisStream.serialno) s.lastVorbisGranule = std::max(s.lastVorbisGranule, granule);
}

// The next packet of this decoder's stream; pages of other streams are passed over.
bool KOggDecoder::nextPacket(void *packet) {
  State &s = *state_;
  bool pictures = stream_ == KOggStream::kPictures;
  ogg_stream_state &stream = pictures ? s.theoraStream : s.vorbisStream;
  auto *p = static_cast<ogg_packet *>(packet);
  for (;;) {
    int result = ogg_stream_packetout(&stream, p);
    if (result == 1) return true;
    if (result < 0) continue;  // a gap in the stream: go on after it
    if (!readPage()) return false;
    // Each decoder reads the whole file, so pages of the other stream are simply dropped here.
    if (ogg_page_serialno(&s.page) == stream.serialno) ogg_stream_pagein(&stream, &s.page);
  }
}

bool KOggDecoder::readHeaders(std::string &error) {
  State &s = *state_;
  bool beginning = true;
  ogg_packet packet;
  for (;;) {
    bool theoraDone = s.theoraOpen && s.theoraHeaders == 3;
    bool vorbisDone = !s.vorbisOpen || s.vorbisHeaders == 3;
    // Headers are complete only after a non-first page has been seen, so every stream-start page
    // at the head of the file has been looked at.
    if (!beginning && theoraDone && vorbisDone) return true;
    if (!readPage()) {
      // Reaching the end with a Theora stream open means its headers were cut short.
      error = s.theoraOpen ? "the file ends in its headers" : "no Theora stream";
      return false;
    }
    if (ogg_page_bos(&s.page) && beginning) {
      // A stream starts: keep the first Theora and the first Vorbis stream, pass the others over.
      ogg_stream_state test;
      ogg_stream_init(&test, ogg_page_serialno(&s.page));
      ogg_stream_pagein(&test, &s.page);
      if (ogg_stream_packetpeek(&test, &packet) == 1) {
        if (!s.theoraOpen && th_decode_headerin(&s.theoraInfo, &s.theoraComment, &s.setup, &packet) > 0) {
          // The stream state is moved here by value, so test is not cleared on this path.
          s.theoraStream = test;
          s.theoraOpen = true;
          s.theoraHeaders = 1;
          // The identification header was already read by peeking, so the packet is taken out of
          // the stream, leaving the next two headers.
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
    // From the first page that is not a stream start, no more streams are taken.
    beginning = false;
    if (!s.theoraOpen) {
      error = "no Theora stream";
      return false;
    }
    int serial = ogg_page_serialno(&s.page);
    if (serial == s.theoraStream.serialno) ogg_stream_pagein(&s.theoraStream, &s.page);
    if (s.vorbisOpen && serial == s.vorbisStream.serialno) ogg_stream_pagein(&s.vorbisStream, &s.page);
    while (s.theoraHeaders < 3 && ogg_stream_packetout(&s.theoraStream, &packet) == 1) {
      if (th_decode_headerin(&s.theoraInfo, &s.theoraComment, &s.setup, &packet) <= 0) {
        error = "damaged Theora headers";
        return false;
      }
      s.theoraHeaders++;
    }
    // A Vorbis header that fails drops only the sound stream; the loop goes on reading Theora
    // headers.
    while (s.vorbisOpen && s.vorbisHeaders < 3 && ogg_stream_packetout(&s.vorbisStream, &packet) == 1) {
      if (vorbis_synthesis_headerin(&s.vorbisInfo, &s.vorbisComment, &packet) != 0) {
        // A video with damaged sound still plays, silently.
        if (stream_ == KOggStream::kSound) {
          KSystem::log("Video: %s: damaged Vorbis headers, playing without sound, WARNING",
                       source_->getDescription());
        }
        ogg_stream_clear(&s.vorbisStream);
        s.vorbisOpen = false;
        s.vorbisHeaders = 0;
        break;
      }
      s.vorbisHeaders++;
    }
  }
}

// The picture's facts, and the decoder of this decoder's stream.
bool KOggDecoder::setUp(KOggStream stream, std::string &error) {
  State &s = *state_;
  const th_info &info = s.theoraInfo;
  width_ = static_cast<int32_t>(info.pic_width);
  height_ = static_cast<int32_t>(info.pic_height);
  pictureX_ = static_cast<int32_t>(info.pic_x);
  pictureY_ = static_cast<int32_t>(info.pic_y);
  // The limit applies to the coded frame, which can be larger than the displayed picture; 4096 x
  // 2304 is 9,437,184 pixels and passes, 4112 x 2304 does not.
  if (width_ <= 0 || height_ <= 0 || static_cast<int64_t>(info.frame_width) * info.frame_height > kMaxPixels) {
    error = "picture of " + std::to_string(info.frame_width) + "x" + std::to_string(info.frame_height) +
            " pixels is too large";
    return false;
  }
  // For example 30000/1001 gives about 29.97 frames per second; a zero numerator or denominator
  // gives 30.
  framesPerSecond_ = info.fps_numerator && info.fps_denominator
                         ? static_cast<double>(info.fps_numerator) / info.fps_denominator
                         : kDefaultFramesPerSecond;
  if (!std::isfinite(framesPerSecond_) || framesPerSecond_ < 0.01 || framesPerSecond_ > 1000.0) {
    framesPerSecond_ = kDefaultFramesPerSecond;
  }
  if (s.vorbisOpen) {
    int channels = s.vorbisInfo.channels;
    long rate = s.vorbisInfo.rate;
    // Sound with more than two channels, or a rate outside 4000 to 192000 Hz, leaves
    // soundChannels_ at 0 and the video plays silently.
    if ((channels == 1 || channels == 2) && rate >= 4000 && rate <= 192000) {
      soundChannels_ = channels;
      soundRate_ = static_cast<int32_t>(rate);
    } else if (stream == KOggStream::kSound) {
      KSystem::log("Video: %s: sound of %d channels at %ld Hz cannot be played, WARNING", source_->getDescription(),
                   channels, rate);
    }
  }
  if (stream == KOggStream::kPictures) {
    s.decoder = th_decode_alloc(&info, s.setup);
    if (!s.decoder) {
      error = "damaged Theora headers";
      return false;
    }
  } else if (soundChannels_ > 0) {
    if (vorbis_synthesis_init(&s.dsp, &s.vorbisInfo) != 0) {
      soundChannels_ = soundRate_ = 0;
    } else {
      vorbis_block_init(&s.dsp, &s.block);
      s.synthesis = true;
    }
  }
  // The setup is needed only to build the Theora decoder, so both kinds of decoder free it here.
  th_setup_free(s.setup);
  s.setup = nullptr;
  // A sound decoder with nothing to synthesise starts out ended, so decodeSound returns false at
  // once.
  ended_ = stream == KOggStream::kSound && !s.synthesis;
  return true;
}

bool KOggDecoder::open(KVideoDataSource *source, KOggStream stream, std::string &error) {
  close();
  State &s = *state_;
  source_ = source;
  stream_ = stream;
  ogg_sync_init(&s.sync);
  th_info_init(&s.theoraInfo);
  th_comment_init(&s.theoraComment);
  vorbis_info_init(&s.vorbisInfo);
  vorbis_comment_init(&s.vorbisComment);
  s.syncOpen = true;
  // Either failure closes everything opened so far, so a failed open leaves the decoder as if
  // closed.
  if (!readHeaders(error) || !setUp(stream, error)) {
    close();
    return false;
  }
  return true;
}

// open closes first, so the headers are read again from position 0 with the same source and
// stream.
bool KOggDecoder::restart(std::string &error) { return open(source_, stream_, error); }

double KOggDecoder::passSeconds() const {
  const State &s = *state_;
  double pictures = 0.0, sound = 0.0;
  if (s.lastTheoraGranule >= 0) {
    int shift = s.theoraInfo.keyframe_granule_shift;
    // The granule holds the last keyframe's number above the shift and the frames since it below;
    // with shift 6, granule 643 is (10 << 6) | 3, so frame 13.
    int64_t frame = (s.lastTheoraGranule >> shift) + (s.lastTheoraGranule & ((int64_t(1) << shift) - 1));
    // Streams of version 3.2.1 and later count the first frame as 1.
    bool fromOne = s.theoraInfo.version_major > 3 ||
                   (s.theoraInfo.version_major == 3 && (s.theoraInfo.version_minor > 2 ||
                                                        (s.theoraInfo.version_minor == 2 && s.theoraInfo.version_subminor >= 1)));
    // Continuing the example at 30 frames per second, a stream counting from 1 gives 13 / 30,
    // about 0.43 s; an older one gives 14 / 30.
    pictures = static_cast<double>(fromOne ? frame : frame + 1) / framesPerSecond_;
  }
  if (s.lastVorbisGranule > 0 && s.vorbisInfo.rate > 0) {
    // A Vorbis granule counts sample frames, so 441000 at 44100 Hz is 10 seconds.
    sound = static_cast<double>(s.lastVorbisGranule) / static_cast<double>(s.vorbisInfo.rate);
  }
  return std::max(pictures, sound);
}

bool KOggDecoder::decodeFrame(KYuvPlanes &planes, int32_t &x0, int32_t &y0, int64_t &number) {
  State &s = *state_;
  if (ended_ || !s.decoder) return false;
  ogg_packet packet;
  while (nextPacket(&packet)) {
    ogg_int64_t granule = -1;
    int result = th_decode_packetin(s.decoder, &packet, &granule);
    // Every packet is counted, duplicates and damaged ones included, so counted is the packet's
    // index, used when the granule gives no frame number.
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
    // Half-width chroma planes give a shift of 1; for 4:2:0 pictures both shifts are 1, for 4:4:4
    // both are 0.
    planes.chromaShiftX = buffer[1].width < buffer[0].width ? 1 : 0;
    planes.chromaShiftY = buffer[1].height < buffer[0].height ? 1 : 0;
    x0 = pictureX_;
    y0 = pictureY_;
    // th_granule_frame turns the granule into a frame index counted from 0.
    int64_t fromGranule = granule >= 0 ? th_granule_frame(s.decoder, granule) : -1;
    number = fromGranule >= 0 ? fromGranule : counted;
    return true;
  }
  ended_ = true;
  return false;
}

bool KOggDecoder::decodeSound(std::vector<int16_t> &out) {
  State &s = *state_;
  if (ended_ || !s.synthesis) return false;
  float **pcm = nullptr;
  int available;
  ogg_packet packet;
  // pcmout yields nothing until enough blocks have been fed, so packets are synthesised until some
  // frames are ready or the stream runs out.
  while ((available = vorbis_synthesis_pcmout(&s.dsp, &pcm)) <= 0) {
    if (!nextPacket(&packet)) {
      ended_ = true;
      return false;
    }
    // A packet that fails synthesis is skipped rather than ending the sound.
    if (vorbis_synthesis(&s.block, &packet) == 0) vorbis_synthesis_blockin(&s.dsp, &s.block);
    if (packet.e_o_s && packet.granulepos >= 0) s.soundEnd = packet.granulepos;
  }
  // The last packet's granule says where the sound ends: the rest of its block is padding.
  int frames = available;
  // With soundEnd 1000, soundOut 900 and 256 frames available, only 100 are written; a soundOut
  // already past the end gives 0.
  if (s.soundEnd >= 0) frames = static_cast<int>(std::clamp<int64_t>(s.soundEnd - s.soundOut, 0, available));
  size_t at = out.size();
  out.resize(at + static_cast<size_t>(frames) * soundChannels_);
  for (int i = 0; i < frames; i++) {
    for (int c = 0; c < soundChannels_; c++) {
      // Samples are clamped to [-1, 1] before scaling so rounding never leaves the 16-bit range.
      float v = std::clamp(pcm[c][i], -1.0f, 1.0f) * 32767.0f;
      out[at + static_cast<size_t>(i) * soundChannels_ + c] = static_cast<int16_t>(std::lrint(v));
    }
  }
  // All available frames are consumed, including any padding that was not written out.
  vorbis_synthesis_read(&s.dsp, available);
  s.soundOut += frames;
  return true;
}
