// libFuzzer target: an Ogg Theora video from arbitrary bytes — opened as a clip, played on the
// virtual clock with its sound, in the plain or the side-by-side alpha mode.
#include <cstddef>
#include <cstdint>

#include "engine/sound/sound.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_data_source.h"
#include "engine/video/video_manager.h"

namespace {

KVideoManager &manager() {
  static KVideoManager *m = [] {
    KVideoManager::setVirtualClock(true);
    KSound::setOutput(KSoundOutput::kVirtualClock);
    return new KVideoManager;
  }();
  return *m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > (1u << 20)) return 0;
  KVideoMemorySource source(data, size);
  bool alpha = size > 0 && (data[size - 1] & 1);
  KVideoClip *clip = manager().createClip(&source, alpha ? K_VIDEO_OUTPUT_SIDE_ALPHA : K_VIDEO_OUTPUT_RGB);
  if (!clip) return 0;
  clip->setLooping(size > 1 && (data[size - 2] & 1));
  clip->getTimer()->play();
  for (int step = 0; step < 60 && !clip->isDone(); step++) {
    manager().update(0.04);
    if (KVideoFrame *frame = clip->getNextFrame()) {
      size_t count = static_cast<size_t>(frame->width) * frame->height;
      if (count != frame->pixels.size()) __builtin_trap();
      if (count) {
        volatile uint32_t ends = frame->pixels[0] ^ frame->pixels[count - 1];
        (void)ends;
      }
      clip->popFrame();
    }
    KSound::advanceVirtualClock(40);
  }
  manager().destroyClip(clip);
  return 0;
}
