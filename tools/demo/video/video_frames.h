// Frames of the demo's videos, written as numbered PNG files for the video encoder.
#pragma once

#include <string>

// The intro cut-scene: 12 s at 15 frames a second, 512 × 384 (the scene shows it full screen).
// Returns 0 when every frame was written.
int writeIntroFrames(const std::string &folder);
// The hearth's fire: 24 frames (2 s at 12 frames a second) that loop, 96 × 128 with alpha.
int writeFireFrames(const std::string &folder);
