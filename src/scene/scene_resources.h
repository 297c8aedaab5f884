// Acquiring and releasing the resources of a scene: its atlas pages, the pictures (with
// their animation files), particle systems and videos of its elements, and the sounds its
// script names. Only the scenes in play hold their pictures.
#pragma once

#include <cstdint>

struct HoScene;
struct HoElement;
struct HoImage;
class HoResourceCache;
class HoScriptContext;

// Acquires everything the scene shows. With the cache's picture decoder, the pictures that
// will load are decoded on its workers first; the scene ends up exactly as one load after
// another would leave it.
void acquireScene(HoResourceCache &cache, HoScriptContext &context, HoScene *scene);
void releaseScene(HoResourceCache &cache, HoScene *scene);

// Both textures; when the picture then has a payload, "%s/%s.anim" (the element's scene
// folder and name) gives its frame sequence (at most 64 entries).
void acquireImage(HoResourceCache &cache, HoScriptContext &context, HoElement *element, HoImage *image);
// Frees the frame sequence and releases both textures.
void releaseImage(HoResourceCache &cache, HoImage *image);
