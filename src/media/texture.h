// HoTexture: a cached picture (kind 1). Its payload is a KGraphic of its own, or the page
// picture of the atlas that holds it (shared, never owned).
#pragma once

#include <cstdint>
#include <string>

#include "core/resource_record.h"

class KGraphic;

class HoTexture : public HoResource {
 public:
  static constexpr uint8_t kKind = kResourceTexture;

  HoTexture() { kind = kKind; }
  ~HoTexture() override { releasePayload(); }

  // Deletes an own picture.
  void releasePayload() override;
  // An atlas picture is looked up on every acquire; a file is read again when it changed.
  HoLoadPolicy loadPolicy() const override {
    return inAtlas ? HoLoadPolicy::kAlways : HoLoadPolicy::kWhenChanged;
  }
  // From its atlas page when the atlas has it, else from its own file (decoded by the
  // cache's picture decoder when that prepared it ahead).
  bool load(HoResourceCache &cache) override;
  void unload(HoResourceCache &cache) override;
  // In-atlas from "textures.use_atlas"; with "textures.use_dds" the load path's extension
  // becomes ".dds" (not under "data/interface/pointers/", which also leaves the atlases).
  void setUp(HoResourceCache &cache) override;
  bool hasPayload() const override { return graphic != nullptr; }

  KGraphic *graphic = nullptr;
  uint8_t inAtlas = 0;
  // The picture's place on its page, or 0, 0 and its own size.
  float atlasX = 0.0f, atlasY = 0.0f, atlasWidth = 0.0f, atlasHeight = 0.0f;

 private:
  // False when the atlas does not have it (the texture then leaves the atlases for good).
  bool loadFromAtlas(HoResourceCache &cache);
  bool loadFromFile(HoResourceCache &cache);

  bool ownsGraphic_ = false;  // an atlas page's picture belongs to the page
};

// The DDS redirect of a texture path: the text from the last "." becomes ".dds" when at
// least three characters follow the "."; otherwise the path is kept.
std::string ddsPath(const char *path);
