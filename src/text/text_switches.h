// KTextSwitches: the text engine's process-wide switches, set again by every world build.
#pragma once

#include <cstdint>

struct KTextSwitches {
  // The encoding of every text operation given -1: 8-bit until a world sets UTF-8.
  static inline int32_t defaultEncoding = 0;
  // On: each glyph's page and its two offsets are used. Off: every glyph comes from page 0
  // and its offsets count as 0. The game always runs with it on.
  static inline bool glyphMetrics = false;

  static int32_t resolve(int32_t encoding) { return encoding < 0 ? defaultEncoding : encoding; }
};
