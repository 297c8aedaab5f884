// lumenfall-theora OUT.ogv [--fps N[/D]] [--quality Q] [--sound FILE.wav] [--side-alpha] FRAME.png...
// Encodes PNG pictures (all of one size) and an optional 16-bit WAV sound into an Ogg Theora
// video with Vorbis sound. With --side-alpha each picture's alpha becomes a grey picture to the
// right of its colours: the layout of the engine's "_a.ogv" videos.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/program_info.h"
#include "engine/codecs/image.h"
#include "engine/sound/wav_reader.h"
#include "ogv_writer.h"
#include "program_help.h"

namespace {

// Exit status 2 marks a usage error; other failures return 1.
int usage() {
  fprintf(stderr,
          "usage: lumenfall-theora OUT.ogv [--fps N[/D]] [--quality 0-63] [--sound FILE.wav] [--side-alpha] "
          "FRAME.png...\n");
  return 2;
}

std::vector<uint8_t> readFile(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  // Reads the whole file. A file that cannot be opened gives an empty vector, which loadPicture
  // takes as failure.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool loadPicture(const std::string &path, KImage &image) {
  std::vector<uint8_t> bytes = readFile(path);
  return !bytes.empty() &&
         KImageHandler::decodeImage(K_IMAGE_PNG, bytes.data(), static_cast<uint32_t>(bytes.size()), &image);
}

// Colours on the left, alpha as grey on the right.
std::vector<uint32_t> sideBySide(const KImage &image) {
  // The output is twice as wide: a 320 x 200 picture gives 640 x 200.
  std::vector<uint32_t> out(static_cast<size_t>(image.width) * 2 * image.height);
  for (int32_t y = 0; y < image.height; y++) {
    for (int32_t x = 0; x < image.width; x++) {
      uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
      uint32_t a = p >> 24;
      out[static_cast<size_t>(y) * image.width * 2 + x] = p | 0xFF000000u;
      // Pixel 0x80FF0000 gives 0xFFFF0000 on the left and grey 0xFF808080 on the right.
      out[static_cast<size_t>(y) * image.width * 2 + image.width + x] = 0xFF000000u | a << 16 | a << 8 | a;
    }
  }
  return out;
}

}  // namespace

int main(int argc, char **argv) {
  if (answerProgramInfo(argc, argv, "lumenfall-theora", kHelpText)) return 0;
  if (argc < 3) return usage();
  std::string out = argv[1];
  OgvSettings settings;
  std::string soundPath;
  bool sideAlpha = false;
  std::vector<std::string> frames;
  // An option that takes a value uses it only if another argument follows. A lone "--fps" at the
  // end falls to the dash branch and prints the usage.
  for (int i = 2; i < argc; i++) {
    std::string arg = argv[i];
    if (arg == "--fps" && i + 1 < argc) {
      // With only one number, such as "25", the denominator keeps its default of 1; "30000/1001"
      // sets both.
      if (sscanf(argv[++i], "%d/%d", &settings.fpsNumerator, &settings.fpsDenominator) < 1) return usage();
    } else if (arg == "--quality" && i + 1 < argc) {
      // atoi gives 0 for text that is not a number, and 0 passes the range check below.
      settings.quality = atoi(argv[++i]);
    } else if (arg == "--sound" && i + 1 < argc) {
      soundPath = argv[++i];
    } else if (arg == "--side-alpha") {
      sideAlpha = true;
    } else if (!arg.empty() && arg[0] == '-') {
      return usage();
    } else {
      frames.push_back(arg);
    }
  }
  if (frames.empty() || settings.fpsNumerator <= 0 || settings.fpsDenominator <= 0 || settings.quality < 0 ||
      settings.quality > 63) {
    return usage();
  }

  std::vector<int16_t> sound;
  if (!soundPath.empty()) {
    std::vector<uint8_t> bytes = readFile(soundPath);
    KPcmFormat format;
    std::vector<uint8_t> pcm;
    std::string error, warning;
    // A WAV that cannot be read, or is not 16-bit, stops the program before any picture is read.
    if (!readWav(bytes.data(), bytes.size(), format, pcm, error, warning) || format.bitsPerSample != 16) {
      fprintf(stderr, "lumenfall-theora: %s: %s\n", soundPath.c_str(), error.empty() ? "not 16-bit" : error.c_str());
      return 1;
    }
    settings.soundChannels = format.channels;
    settings.soundRate = static_cast<int32_t>(format.sampleRate);
    sound.resize(pcm.size() / 2);
    // Samples are little-endian byte pairs: bytes 0x34, 0x12 give 0x1234, and the cast turns
    // 0xFFFF into -1.
    for (size_t i = 0; i < sound.size(); i++) sound[i] = static_cast<int16_t>(pcm[2 * i] | pcm[2 * i + 1] << 8);
  }

  KImage first;
  if (!loadPicture(frames[0], first)) {
    fprintf(stderr, "lumenfall-theora: cannot read %s\n", frames[0].c_str());
    return 1;
  }
  // The first picture sets the size; with --side-alpha the video is twice its width.
  settings.width = sideAlpha ? first.width * 2 : first.width;
  settings.height = first.height;
  OgvWriter writer(settings);
  // The first picture is read again here, so every picture goes through the same size check. A
  // writer error ends the loop and is reported by finish.
  for (size_t i = 0; i < frames.size() && writer.ok(); i++) {
    KImage image;
    if (!loadPicture(frames[i], image) || image.width != first.width || image.height != first.height) {
      fprintf(stderr, "lumenfall-theora: %s: unreadable, or not %dx%d\n", frames[i].c_str(), first.width, first.height);
      return 1;
    }
    // The last picture must be flagged so that the encoder ends the video stream.
    bool last = i + 1 == frames.size();
    if (sideAlpha) {
      writer.addFrame(sideBySide(image).data(), last);
    } else {
      writer.addFrame(image.pixels, last);
    }
  }
  // All the sound is added after all the pictures, and finish still interleaves the pages by time.
  // The count is in frames, so 88200 stereo samples are 44100 frames.
  if (settings.soundChannels > 0) writer.addSound(sound.data(), sound.size() / settings.soundChannels);
  if (!writer.finish(out)) {
    fprintf(stderr, "lumenfall-theora: %s\n", writer.error().c_str());
    return 1;
  }
  printf("wrote %s: %zu pictures of %dx%d%s\n", out.c_str(), frames.size(), settings.width, settings.height,
         settings.soundChannels ? " with sound" : "");
  return 0;
}
