// HoWorldOptions: the options of the game as the global variables "##fullscreen_mode",
// "##hardware_cursor", "##music_volume", "##sound_volume", "##voice_volume" and
// "##subtitles".
#pragma once

#include "script/value.h"
#include "core/options_file.h"

struct HoScript;

class HoWorldOptions {
 public:
  // Creates the variables in the global script (not saved with the game) from options.
  void bind(HoScript *global, HoOptions &options);
  // A value a script changed goes to the option; else an option the game changed goes to
  // the value.
  void sync();

 private:
  static constexpr int kCount = 6;
  HoOptions *options_ = nullptr;
  float *slots_[kCount] = {};
  HoValue values_[kCount];
  float synced_[kCount] = {};
};
