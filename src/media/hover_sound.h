// Hover sounds: the sound an element plays while the pointer is over it, faded in and out.
#pragma once

#include <cstdint>

#include "media/sound_levels.h"

class HoSound;
struct HoElement;

// The element's hover gain after one step toward its target (1 while the pointer pass claims
// the sound for it this step): up by 0.01, down by 0.005, within 0 and 1.
float stepHoverGain(float gain, uint8_t target);

// One step of an element's hover sound: nothing unless the element is the sound's hover owner.
// The sound plays at volume × gain × sceneFactor (the open amount of the element's layer, or
// for the current scene 1 − the largest open amount of the layers); a sound that is not
// playing is started again (ignoring no fade), so that it is heard as soon as the gain rises.
void stepHoverSound(HoSound *sound, const HoElement *element, float volume, float gain, float sceneFactor,
                    const HoSoundLevels &levels);

// The `hover_sound` command's sound side: the element's previous hover sound stops; the new
// one (a variant, when it has them) is returned to be kept with its volume.
HoSound *replaceHoverSound(HoSound *previous, HoSound *sound);
