// OgvWriter: libtheora's encoder on 4:2:0 pictures converted from RGB, libvorbisenc for sound,
// libogg for pages, written with the header pages first and data pages in time order.
#include "ogv_writer.h"

#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

// streams[0] carries Theora and streams[1] Vorbis. The Vorbis members are set up only when
// soundOpen is true. y, cb and cr are the picture planes at the coded size, reused for every
// picture.
struct OgvWriter::State {
  th_info info;
  th_enc_ctx *encoder = nullptr;
  ogg_stream_state streams[2];
  bool soundOpen = false;
  vorbis_info vorbisInfo;
  vorbis_comment vorbisComment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  std::vector<uint8_t> y, cb, cr;
  int32_t codedWidth = 0, codedHeight = 0;
};

namespace {

// Copies the page's header and body bytes, so the page can be kept after libogg reuses its
// buffers.
void append(std::vector<uint8_t> &to, const ogg_page &page) {
  to.insert(to.end(), page.header, page.header + page.header_len);
  to.insert(to.end(), page.body, page.body + page.body_len);
}

// BT.601 video range, the inverse of the engine's conversion.
uint8_t lumaOf(int r, int g, int b) {
  // White (255, 255, 255) gives 235 and black gives 16; the clamp only guards rounding.
  return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(16 + 0.257 * r + 0.504 * g + 0.098 * b)), 0, 255));
}

}  // namespace

OgvWriter::OgvWriter(const OgvSettings &settings) : settings_(settings), state_(new State) {
  State &s = *state_;
  th_info_init(&s.info);
  // Theora codes whole 16 x 16 blocks, so the coded size rounds up to a multiple of 16. A width of
  // 100 becomes 112, while pic_width keeps the visible 100.
  s.codedWidth = (settings.width + 15) & ~15;
  s.codedHeight = (settings.height + 15) & ~15;
  s.info.frame_width = s.codedWidth;
  s.info.frame_height = s.codedHeight;
  s.info.pic_width = settings.width;
  s.info.pic_height = settings.height;
  s.info.pic_x = s.info.pic_y = 0;
  s.info.fps_numerator = settings.fpsNumerator;
  s.info.fps_denominator = settings.fpsDenominator;
  s.info.aspect_numerator = s.info.aspect_denominator = 1;
  s.info.colorspace = TH_CS_UNSPECIFIED;
  s.info.pixel_fmt = TH_PF_420;
  s.info.quality = settings.quality;
  s.info.target_bitrate = 0;
  s.encoder = th_encode_alloc(&s.info);
  if (!s.encoder) {
    error_ = "the Theora encoder refuses these settings";
    return;
  }
  // Fixed serial numbers: the same inputs give the same file.
  ogg_stream_init(&s.streams[0], 0x4c560001);
  ogg_stream_init(&s.streams[1], 0x4c560002);
  th_comment comment;
  th_comment_init(&comment);
  ogg_packet packet;
  while (th_encode_flushheader(s.encoder, &comment, &packet) > 0) ogg_stream_packetin(&s.streams[0], &packet);
  th_comment_clear(&comment);
  takePages(0, true, true);
  // Y 16 with Cb and Cr 128 is video-range black. addFrame overwrites only the visible area, so
  // the padding up to the coded size stays black.
  s.y.assign(static_cast<size_t>(s.codedWidth) * s.codedHeight, 16);
  s.cb.assign(static_cast<size_t>(s.codedWidth / 2) * (s.codedHeight / 2), 128);
  s.cr = s.cb;

  // With no sound channels, stream 1 gets no pages and addSound does nothing. If Vorbis refuses
  // the settings, error_ is set and every later call returns early.
  if (settings.soundChannels > 0) {
    vorbis_info_init(&s.vorbisInfo);
    if (vorbis_encode_init_vbr(&s.vorbisInfo, settings.soundChannels, settings.soundRate, settings.soundQuality) != 0) {
      error_ = "the Vorbis encoder refuses these settings";
      vorbis_info_clear(&s.vorbisInfo);
      return;
    }
    vorbis_comment_init(&s.vorbisComment);
    vorbis_analysis_init(&s.dsp, &s.vorbisInfo);
    vorbis_block_init(&s.dsp, &s.block);
    s.soundOpen = true;
    ogg_packet id, comments, codebooks;
    // The three Vorbis header packets go into stream 1 and are flushed the same way as the Theora
    // headers.
    vorbis_analysis_headerout(&s.dsp, &s.vorbisComment, &id, &comments, &codebooks);
    ogg_stream_packetin(&s.streams[1], &id);
    ogg_stream_packetin(&s.streams[1], &comments);
    ogg_stream_packetin(&s.streams[1], &codebooks);
    takePages(1, true, true);
  }
}

OgvWriter::~OgvWriter() {
  State &s = *state_;
  // Frees in the reverse order of setup; the Vorbis parts are freed only if they were all set up.
  if (s.encoder) th_encode_free(s.encoder);
  ogg_stream_clear(&s.streams[0]);
  ogg_stream_clear(&s.streams[1]);
  if (s.soundOpen) {
    vorbis_block_clear(&s.block);
    vorbis_dsp_clear(&s.dsp);
    vorbis_comment_clear(&s.vorbisComment);
    vorbis_info_clear(&s.vorbisInfo);
  }
  th_info_clear(&s.info);
  delete state_;
}

// Moves finished pages of a stream out: the first page of a stream opens the file, the other
// header pages follow the opening pages, data pages are kept with their time.
void OgvWriter::takePages(int stream, bool flush, bool headers) {
  State &s = *state_;
  ogg_page page;
  // flush forces out a partly filled page, which is used for headers and after the last packet;
  // pageout gives only full pages.
  while (flush ? ogg_stream_flush(&s.streams[stream], &page) : ogg_stream_pageout(&s.streams[stream], &page)) {
    int64_t granule = ogg_page_granulepos(&page);
    if (ogg_page_bos(&page)) {
      append(firstPages_[stream], page);
    } else if (headers) {
      append(headers_[stream], page);
    } else {
      // A page on which no packet ends has no granule: it goes with the stream's last time.
      if (granule >= 0) {
        // A Vorbis granule counts sample frames, so 88200 at 44100 Hz is 2.0 s; a Theora granule
        // needs the encoder to turn it into seconds.
        lastTime_[stream] = stream == 0 ? th_granule_time(s.encoder, granule) : static_cast<double>(granule) / settings_.soundRate;
      }
      TimedPage timed{lastTime_[stream], stream, {}};
      append(timed.bytes, page);
      pages_.push_back(std::move(timed));
    }
  }
}

void OgvWriter::addFrame(const uint32_t *pixels, bool last) {
  State &s = *state_;
  if (!ok()) return;
  // w and h are the visible size; cw is the chroma row width, half the coded width.
  const int32_t w = settings_.width, h = settings_.height, cw = s.codedWidth / 2;
  for (int32_t y = 0; y < h; y++) {
    for (int32_t x = 0; x < w; x++) {
      uint32_t p = pixels[static_cast<size_t>(y) * w + x];
      s.y[static_cast<size_t>(y) * s.codedWidth + x] = lumaOf(p >> 16 & 255, p >> 8 & 255, p & 255);
    }
  }
  // Chroma of each 2 x 2 block from its average colour.
  for (int32_t y = 0; y < (h + 1) / 2; y++) {
    for (int32_t x = 0; x < (w + 1) / 2; x++) {
      int r = 0, g = 0, b = 0, n = 0;
      for (int32_t dy = 0; dy < 2; dy++) {
        for (int32_t dx = 0; dx < 2; dx++) {
          // At an odd right or bottom edge the last column or row is counted again, so every block
          // still averages four samples.
          int32_t px = std::min(2 * x + dx, w - 1), py = std::min(2 * y + dy, h - 1);
          uint32_t p = pixels[static_cast<size_t>(py) * w + px];
          r += p >> 16 & 255;
          g += p >> 8 & 255;
          b += p & 255;
          n++;
        }
      }
      double rf = r / double(n), gf = g / double(n), bf = b / double(n);
      // For grey (r = g = b) both weighted sums cancel, giving 128.
      s.cb[static_cast<size_t>(y) * cw + x] = static_cast<uint8_t>(std::clamp(std::lround(128 - 0.148 * rf - 0.291 * gf + 0.439 * bf), 0L, 255L));
      s.cr[static_cast<size_t>(y) * cw + x] = static_cast<uint8_t>(std::clamp(std::lround(128 + 0.439 * rf - 0.368 * gf - 0.071 * bf), 0L, 255L));
    }
  }
  th_ycbcr_buffer buffer;
  // Each plane is given as width, height, stride and data, with each stride equal to the plane's
  // coded width.
  buffer[0] = {s.codedWidth, s.codedHeight, s.codedWidth, s.y.data()};
  buffer[1] = {cw, s.codedHeight / 2, cw, s.cb.data()};
  buffer[2] = {cw, s.codedHeight / 2, cw, s.cr.data()};
  if (th_encode_ycbcr_in(s.encoder, buffer) != 0) {
    error_ = "the Theora encoder refused a picture";
    return;
  }
  framesAdded_++;
  ogg_packet packet;
  while (th_encode_packetout(s.encoder, last ? 1 : 0, &packet) > 0) ogg_stream_packetin(&s.streams[0], &packet);
  takePages(0, last, false);
}

void OgvWriter::addSound(const int16_t *frames, size_t count) {
  State &s = *state_;
  if (!ok() || !s.soundOpen) return;
  const int32_t channels = settings_.soundChannels;
  for (size_t done = 0; done < count;) {
    // Sound goes to Vorbis at most 4096 frames at a time, with encoding after each piece. For
    // example, 10000 frames go as 4096, 4096 and 1808.
    size_t n = std::min<size_t>(count - done, 4096);
    float **buffer = vorbis_analysis_buffer(&s.dsp, static_cast<int>(n));
    for (size_t i = 0; i < n; i++) {
      // De-interleaves the samples into one float array per channel, scaled so that -32768 becomes
      // -1.0.
      for (int32_t c = 0; c < channels; c++) buffer[c][i] = frames[(done + i) * channels + c] / 32768.0f;
    }
    vorbis_analysis_wrote(&s.dsp, static_cast<int>(n));
    encodeSound(false);
    done += n;
  }
}

void OgvWriter::encodeSound(bool last) {
  State &s = *state_;
  // Writing zero frames marks the end of the sound, so the loop below drains the remaining blocks.
  if (last) vorbis_analysis_wrote(&s.dsp, 0);
  while (vorbis_analysis_blockout(&s.dsp, &s.block) == 1) {
    vorbis_analysis(&s.block, nullptr);
    vorbis_bitrate_addblock(&s.block);
    ogg_packet packet;
    while (vorbis_bitrate_flushpacket(&s.dsp, &packet)) ogg_stream_packetin(&s.streams[1], &packet);
  }
  takePages(1, last, false);
}

bool OgvWriter::finish(const std::string &path) {
  State &s = *state_;
  if (!ok()) return false;
  // A call with no pictures added is refused before anything is written.
  if (framesAdded_ == 0) {
    error_ = "no pictures";
    return false;
  }
  // The sound stream is ended here, after all addSound calls; the video stream was ended by the
  // last addFrame.
  if (s.soundOpen) encodeSound(true);
  // The stable sort keeps each stream's own page order, and at equal times video comes before
  // sound.
  std::stable_sort(pages_.begin(), pages_.end(), [](const TimedPage &a, const TimedPage &b) {
    return a.time < b.time || (a.time == b.time && a.stream < b.stream);
  });
  FILE *file = fopen(path.c_str(), "wb");
  if (!file) {
    error_ = "cannot write " + path;
    return false;
  }
  bool written = true;
  auto put = [&](const std::vector<uint8_t> &bytes) {
    if (!bytes.empty() && fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) written = false;
  };
  // Ogg wants every stream's opening page before any other page, then the remaining headers, then
  // data. Empty parts, such as the sound when there is none, write nothing.
  put(firstPages_[0]);
  put(firstPages_[1]);
  put(headers_[0]);
  put(headers_[1]);
  for (const TimedPage &page : pages_) put(page.bytes);
  // fclose is checked too, because buffered data is written there.
  if (fclose(file) != 0) written = false;
  if (!written) error_ = "cannot write " + path;
  return written;
}
