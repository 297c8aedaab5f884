// SpriteSet: the pictures of a scene's elements with where they sit, written together and
// laid over the background for a preview.
#pragma once

#include <string>
#include <vector>

#include "paint/canvas.h"
#include "paint/shapes.h"

class AssetWriter;

struct Sprite {
  std::string path;  // relative to the game folder
  Canvas picture;
  Point centre;      // where the picture's centre sits in the scene
  bool hover;        // also write the "_h" hover picture
  bool inPreview;    // shown in the preview (alternative states are not)
};

class SpriteSet {
 public:
  void add(const std::string &path, Canvas picture, Point centre, bool hover, bool inPreview = true) {
    sprites_.push_back({path, std::move(picture), centre, hover, inPreview});
  }
  // Writes every sprite (and its hover picture) and the preview "name" of background + sprites.
  void write(AssetWriter &out, const Canvas &background, const std::string &previewName) const;

 private:
  std::vector<Sprite> sprites_;
};

// The part of a background inside the polygon, as a sprite of the polygon's bounding box
// (its centre returned through centre), edges feathered by feather pixels.
Canvas cutout(const Canvas &background, const Polyline &outline, float feather, Point &centre);
// The part of a background where mask (a canvas of the background's size) is opaque: colours
// from the background, alpha from the mask, cut to the mask's bounding box.
Canvas cutoutByMask(const Canvas &background, const Canvas &mask, Point &centre);
// A prop drawn by draw into a square canvas of the given side at scale, with a soft shadow.
Canvas propSprite(int side, float scale, void (*draw)(Canvas &, const struct Place &), float shadow = 0.45f);
