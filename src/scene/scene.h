// HoScene: one registered scene: its names, parent, folder, kind flags, elements and script.
#pragma once

#include <cstdint>

#include "core/ho_array.h"
#include "scene/hidden_object_records.h"
#include "script/name_index.h"
#include "script/value.h"
#include "script/variable.h"

struct HoScript;
struct HoElement;
struct HoElementGroup;
struct HoTrack;
class HoScriptContext;

struct HoScene {
  HoScriptContext *context = nullptr;
  const char *localName = nullptr;  // interned; property local_name
  HoValue localNameValue;
  const char *name = nullptr;  // full name: "parent_local" for a sub-scene; property name
  HoValue nameValue;
  HoScene *parent = nullptr;  // property parent_scene
  HoValue parentValue;
  HoValue selfValue;             // kind 5, refers to this scene
  const char *folder = nullptr;  // without trailing slash
  HoArray<HoElement> elements;   // in file order, then sorted by depth by every update
  HoNameIndex elementIndex;      // element by interned name (the first of equal names)
  HoArray<HoElementGroup> groups;  // the scene file's groups, in file order
  HoElementGroup *allElements = nullptr;  // the group "*": every element in creation order
  HoArray<HoTrack> tracks;
  HoArray<HoElement> drawOrder;
  HoScript *script = nullptr;
  HoVariableList variables{10};  // is_system, is_gameplay ... and sub-scene references
  HoElement *camera = nullptr;
  uint8_t isGameplay = 0;
  uint8_t isGameplayCommon = 0;
  uint8_t isSystem = 0;
  uint8_t isZoomZone = 0;
  uint8_t isMiniGame = 0;
  uint8_t isCutscene = 0;
  uint8_t isLocation = 0;
  uint8_t isHiddenObject = 0;
  uint8_t loading = 0;       // set while the scene is being finished
  int32_t frameCounter = 0;  // scene updates so far
  HoHiddenObjectList hiddenObjects;  // the list and round of a hidden-object scene
  // The zoom navigation sets every step and drawing applies (scale 1 about the screen
  // centre when no transition or layer moves the camera).
  float zoomScale = 1.0f;
  float zoomCentreX = 512.0f, zoomCentreY = 384.0f;

  // Scene values the engine reads (the scene script's variables of these names), made when
  // the scene is finished; unset until a script sets them.
  HoValue *zoomScaleValue = nullptr;  // #zoom_scale
  HoValue *zoomAlphaValue = nullptr;  // #zoom_alpha
  HoValue *cameraXValue = nullptr;    // #CAMERA_X
  HoValue *cameraYValue = nullptr;    // #CAMERA_Y
  HoValue *cameraScaleValue = nullptr;  // #CAMERA_SCALE
  HoValue *noInventoryValue = nullptr;  // #no_inventory
  HoValue *noPointerValue = nullptr;    // #no_pointer
  HoValue *noHudValue = nullptr;        // #no_hud
  HoValue *layerValue = nullptr;        // #layer
  // Made with their defaults when the scene is finished.
  HoValue *openTimeValue = nullptr;        // #open_time, 0.5
  HoValue *closeTimeValue = nullptr;       // #close_time, 0.5
  HoValue *backgroundFadeValue = nullptr;  // #background_fade, 1
  HoValue *nonBlockingValue = nullptr;     // #non_blocking, 0
  HoValue *backgroundMusicValue = nullptr;       // #background_music
  HoValue *backgroundMusicSeekValue = nullptr;   // #background_music_random_seek
};
