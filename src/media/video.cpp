// HoVideo: opening and closing the clip.
#include "media/video.h"

// FIXME: the clip is opened through the video kit once video playback arrives; until then
// a video element shows nothing.
bool HoVideo::load(HoResourceCache &) { return false; }

void HoVideo::unload(HoResourceCache &) {}
