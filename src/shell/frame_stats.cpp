// --frame-stats: one CSV row per frame that ran the world.
#include "shell/frame_stats.h"

#include <utility>

#include "engine/system/atomic_file.h"
#include "engine/system/system.h"

// rows_ starts with the header line, so every flush rewrites the whole file, header first,
// followed by all rows recorded so far.
HoFrameStats::HoFrameStats(std::string path) : path_(std::move(path)), rows_(kHeader) {}

HoFrameStats::~HoFrameStats() { flush(); }

void HoFrameStats::record(int64_t frame, int32_t steps, int64_t updateMicroseconds,
                          int64_t drawMicroseconds, int64_t frameMicroseconds, const char *scene) {
  rows_ += std::to_string(frame);
  rows_ += ',';
  rows_ += std::to_string(steps);
  rows_ += ',';
  rows_ += std::to_string(updateMicroseconds);
  rows_ += ',';
  rows_ += std::to_string(drawMicroseconds);
  rows_ += ',';
  rows_ += std::to_string(frameMicroseconds);
  rows_ += ',';
  // Scene names are identifiers; anything that would break a CSV field is replaced.
  for (const char *c = scene ? scene : ""; *c; c++) rows_ += (*c == ',' || *c == '"' || *c == '\n' || *c == '\r') ? '_' : *c;
  rows_ += '\n';
  // With kFramesPerFlush at 3000, the file is rewritten on every 3000th recorded row; rows_ keeps
  // growing, so each write carries every earlier row too.
  if (++unflushed_ >= kFramesPerFlush) flush();
}

bool HoFrameStats::flush() {
  // The counter resets before the write, so a failed write waits another full batch before it is
  // tried again; failed_ only stops repeated log lines.
  unflushed_ = 0;
  if (writeFileAtomically(path_.c_str(), rows_.data(), rows_.size())) return true;
  if (!failed_) KSystem::log("Game: cannot write frame statistics %s, ERROR", path_.c_str());
  failed_ = true;
  return false;
}
