// HoWorldOptions: binding the option variables and keeping them in step with HoOptions.
#include "shell/world_options.h"

#include "script/script.h"

// The names and option fields pair by index; each value and its synced_ copy start at the option's
// number, so the first sync finds no script change.
void HoWorldOptions::bind(HoScript *global, HoOptions &options) {
  static const char *const kNames[kCount] = {"##fullscreen_mode", "##hardware_cursor", "##music_volume",
                                             "##sound_volume", "##voice_volume", "##subtitles"};
  options_ = &options;
  float *slots[kCount] = {&options.fullscreen, &options.hardwareCursor, &options.musicVolume,
                          &options.soundVolume, &options.voiceVolume, &options.subtitles};
  for (int i = 0; i < kCount; i++) {
    slots_[i] = slots[i];
    synced_[i] = *slots[i];
    values_[i].setNumber(*slots[i]);
    if (HoVariable *variable = findVariable(global, kNames[i], &values_[i])) variable->serialise = 0;
  }
}

void HoWorldOptions::sync() {
  if (!options_) return;
  for (int i = 0; i < kCount; i++) {
    HoValue &value = values_[i];
    // A script changed the value when it is no longer a number or differs from synced_. With
    // synced 0.5 and value 0.8, the option becomes 0.8; otherwise the option's own number
    // overwrites the value.
    if (value.kind != kValueNumber || value.number != synced_[i]) {
      *slots_[i] = value.asNumber();
    }
    value.setNumber(*slots_[i]);
    synced_[i] = *slots_[i];
  }
}
