// Scene acquire and release: atlas pages, element images, particle systems, videos and the
// sounds named by the scene's script.
#include "scene/scene_resources.h"

#include <string>

#include "media/atlas.h"
#include "media/particle_system.h"
#include "media/picture_decoder.h"
#include "media/resource_cache.h"
#include "media/sound.h"
#include "media/texture.h"
#include "media/video.h"
#include "scene/animation_file.h"
#include "scene/element.h"
#include "scene/scene.h"
#include "scene/scene_records.h"
#include "script/script.h"
#include "script/script_context.h"
#include "text/text_input.h"

namespace {

// The scene's atlas, when the game uses atlases.
HoAtlas *sceneAtlas(HoResourceCache &cache, HoScene *scene) {
  // The atlas is keyed by the scene's full name; without atlases, or without an entry, the result
  // is null.
  return cache.usesAtlases() ? cache.atlases().find(scene->name) : nullptr;
}

// Calls visit for every sound a command of the block takes, nested blocks included.
template <typename Visit>
void forEachSound(const HoBlock *block, Visit visit) {
  // Only the first parameterCount parameters are inspected, and commands without a spec are
  // skipped.
  for (HoCommand *command : block->commands) {
    if (!command->spec) continue;
    for (int32_t i = 0; i < command->spec->parameterCount; i++) {
      const HoValue &parameter = command->parameters[i];
      if (parameter.kind == kValueSound && parameter.sound) visit(parameter.sound);
      // Block parameters are walked recursively, so sounds inside nested blocks are visited too.
      if (parameter.kind == kValueBlock && parameter.block) forEachSound(parameter.block, visit);
    }
  }
}

// The pictures the walk below will load, handed to the decoder in the walk's order.
void preparePictures(HoResourceCache &cache, HoScene *scene, HoAtlas *atlas) {
  HoPictureDecoder *decoder = cache.pictureDecoder();
  if (!decoder) return;
  if (atlas) {
    for (HoTexture *page : atlas->pages) decoder->prepare(cache, page);
  }
  for (HoElement *element : scene->elements) {
    // An element with an imageSource is skipped, as acquireScene and releaseScene skip it, so the
    // decoder is prepared only for images this scene acquires.
    if (!element->image || element->imageSource) continue;
    decoder->prepare(cache, element->image->texture);
    decoder->prepare(cache, element->image->hoverTexture);
  }
}

// A text input shows its element's picture: the picture in its normal and pressed states,
// the hover picture (the picture when there is none) under the pointer.
void setFieldBackgrounds(KUIEditField *field, const HoImage *image) {
  HoTexture *texture = image->texture;
  // Without a texture, or before its graphic exists, the field's backgrounds are left as they
  // were.
  if (!texture || !texture->graphic) return;
  HoTexture *hover = image->hoverTexture;
  // The rectangle is the texture's area in its graphic as left, top, right and bottom. Example:
  // atlasX 10 and atlasWidth 50 give left 10 and right 60.
  setTextInputBackgrounds(field, texture->graphic, hover ? hover->graphic : nullptr, texture->atlasX,
                          texture->atlasY, texture->atlasX + texture->atlasWidth,
                          texture->atlasY + texture->atlasHeight);
}

}  // namespace

// Both textures are acquired first. The animation file is read only when the main texture has a
// payload; otherwise the sequence is not touched.
void acquireImage(HoResourceCache &cache, HoScriptContext &context, HoElement *element, HoImage *image) {
  cache.acquire(image->texture);
  cache.acquire(image->hoverTexture);
  if (!image->texture || !image->texture->hasPayload()) return;
  std::string path = std::string(element->scene->folder) + "/" + element->name + ".anim";
  char *buffer = nullptr;
  uint32_t size = 0;
  // Without an .anim file the sequence keeps what it held before.
  if (!context.loadFile(path.c_str(), &buffer, &size)) return;
  HoFrameSequence sequence;
  // Only the first length frames the reader reports are copied into the image.
  int32_t length = readAnimationFile(reinterpret_cast<const uint8_t *>(buffer), size, path.c_str(), sequence);
  delete[] buffer;
  image->sequence.assign(sequence.frames, sequence.frames + length);
  image->sequenceLength = static_cast<int16_t>(length);
}

void releaseImage(HoResourceCache &cache, HoImage *image) {
  image->sequence.clear();
  image->sequence.shrink_to_fit();
  image->sequenceLength = 0;
  cache.release(image->texture);
  cache.release(image->hoverTexture);
}

void acquireScene(HoResourceCache &cache, HoScriptContext &context, HoScene *scene) {
  HoAtlas *atlas = sceneAtlas(cache, scene);
  // The decoder is given every picture before any acquisition starts, in the order they are then
  // acquired: atlas pages first, then element images.
  preparePictures(cache, scene, atlas);
  if (atlas) {
    for (HoTexture *page : atlas->pages) cache.acquire(page);
    atlas->loaded = 1;
  }
  for (HoElement *element : scene->elements) {
    if (element->image && !element->imageSource) acquireImage(cache, context, element, element->image);
    if (element->editField && element->image) setFieldBackgrounds(element->editField, element->image);
    cache.acquire(element->particleSystem);
    cache.acquire(element->video);
  }
  if (scene->script) forEachSound(&scene->script->root, [&cache](HoSound *sound) { cache.acquire(sound); });
  // Once everything is acquired, whatever the decoder still holds is dropped.
  if (HoPictureDecoder *decoder = cache.pictureDecoder()) decoder->discardAll();
}

void releaseScene(HoResourceCache &cache, HoScene *scene) {
  for (HoElement *element : scene->elements) {
    if (element->image && !element->imageSource) releaseImage(cache, element->image);
    // When an element shows a picture other than its own, its own picture is released as well.
    if (element->ownImage && element->ownImage != element->image) releaseImage(cache, element->ownImage);
    cache.release(element->particleSystem);
    cache.release(element->video);
  }
  if (scene->script) forEachSound(&scene->script->root, [&cache](HoSound *sound) { cache.release(sound); });
  // The atlas pages are released last, after everything the elements hold.
  if (HoAtlas *atlas = sceneAtlas(cache, scene)) {
    for (HoTexture *page : atlas->pages) cache.release(page);
    atlas->loaded = 0;
  }
}
