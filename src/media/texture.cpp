// HoTexture: set-up (atlas flag and DDS redirect), load from an atlas page or a file, unload.
#include "media/texture.h"

#include <cstring>
#include <string>

#include "core/name_table.h"
#include "engine/render/graphic.h"
#include "engine/system/system.h"
#include "media/picture_decoder.h"
#include "media/resource_cache.h"

namespace {

constexpr char kPointerFolder[] = "data/interface/pointers/";

}  // namespace

// Only a "." of the file name counts: a dot in a folder name is no extension.
std::string ddsPath(const char *path) {
  const char *dot = std::strrchr(path, '.');
  const char *slash = std::strrchr(path, '/');
  if (!dot || (slash && dot < slash) || std::strlen(dot + 1) < 3) return path;
  return std::string(path, static_cast<size_t>(dot - path)) + ".dds";
}

void HoTexture::setUp(HoResourceCache &cache) {
  inAtlas = cache.usesAtlases() ? 1 : 0;
  atlasX = atlasY = atlasWidth = atlasHeight = 0.0f;
  if (!cache.usesDds()) return;
  if (std::strncmp(keyPath, kPointerFolder, sizeof kPointerFolder - 1) == 0) {
    inAtlas = 0;
    return;
  }
  loadPath = cache.names().intern(ddsPath(keyPath).c_str());
}

void HoTexture::releasePayload() {
  if (ownsGraphic_) delete graphic;
  graphic = nullptr;
  ownsGraphic_ = false;
}

bool HoTexture::load(HoResourceCache &cache) {
  if (inAtlas && loadFromAtlas(cache)) return graphic != nullptr;
  return loadFromFile(cache);
}

// An entry whose page does not exist counts as absent.
bool HoTexture::loadFromAtlas(HoResourceCache &cache) {
  const HoAtlasEntry *entry = cache.findAtlasEntry(keyPath);
  HoTexture *page = entry ? entry->atlas->pages.get(entry->page - 1) : nullptr;
  if (!page) {
    inAtlas = 0;
    return false;
  }
  releasePayload();
  graphic = page->graphic;
  atlasX = static_cast<float>(entry->x);
  atlasY = static_cast<float>(entry->y);
  atlasWidth = static_cast<float>(entry->width);
  atlasHeight = static_cast<float>(entry->height);
  return true;
}

bool HoTexture::loadFromFile(HoResourceCache &cache) {
  releasePayload();
  HoPictureDecoder *decoder = cache.pictureDecoder();
  KGraphic *picture = decoder ? decoder->takePrepared(this) : nullptr;
  bool loaded = false;
  if (picture) {
    loaded = decoder->upload(picture, loadPath);
  } else {
    picture = KGraphic::create();
    loaded = picture && picture->loadFromFile(KSystem::makeDataPath(loadPath), K_LOAD_UPLOAD);
  }
  if (!loaded) {
    delete picture;
    return false;
  }
  picture->setSmoothing(true);
  picture->setWrapMode(K_WRAP_CLAMP);
  graphic = picture;
  ownsGraphic_ = true;
  atlasX = atlasY = 0.0f;
  atlasWidth = picture->getWidth();
  atlasHeight = picture->getHeight();
  return true;
}

// An atlas page's picture is only let go (releasePayload deletes own pictures only).
void HoTexture::unload(HoResourceCache &) {
  releasePayload();
  atlasX = atlasY = atlasWidth = atlasHeight = 0.0f;
}
