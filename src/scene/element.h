// HoElement: one thing placed in a scene (picture, animation, text, particles, video, input
// field or hot spot): its record and the script property slots it exposes.
#pragma once

#include <cstdint>

#include "core/ho_array.h"
#include "script/value.h"
#include "script/variable.h"

struct HoScene;
struct HoImage;
struct HoPolygon;
struct HoEmitter;
struct HoDeferred;
struct HoHiddenObjectState;
class HoParticleSystem;
class HoVideo;
class HoSound;
class KUIEditField;

// Draws an element in place of its payload.
using HoDrawHook = void (*)(HoElement *element, void *argument);

// A frame number of the element's animation that fires an event.
struct HoFrameTrigger {
  int32_t frame = 0;
  HoEvent *event = nullptr;
};

struct HoElementText {
  HoSound *hoverSound = nullptr;
  float hoverVolume = 1.0f;  // hover_sound's volume
  float hoverGain = 0.0f;    // follows hoverTarget step by step: the hover sound's fade
  uint8_t hoverTarget = 0;   // 1 in a step whose pointer pass claimed the hover sound
  HoValue textKey;  // property text_key; unset by default
  int32_t fontIndex = 0;
  float red = 1.0f, green = 1.0f, blue = 1.0f;
  uint8_t quadText = 0, quadSquare = 0, centred = 0, quadWrap = 0, uiText = 0;
  int32_t outlineWidth = 0;
  float quadValue = 0.0f;
  HoValue hoverForce;  // text_hover_force
  HoValue text;        // text
  HoValue charsCount;  // chars_count, -1 shows every character
  HoValue charsSpeed;  // chars_speed
  HoValue offsetX;     // text_offset_x
  HoValue offsetY;     // text_offset_y
};

// A pair of crop fractions (x1/x2 or y1/y2), made on first use as 0 and 1.
struct HoCropPair {
  HoValue first;
  HoValue second;
};

struct HoElement {
  HoScene *scene = nullptr;
  HoValue sceneValue;
  HoValue selfValue;
  const char *name = nullptr;
  const char *fileName = nullptr;
  HoValue nameValue;
  const char *parentName = nullptr;
  HoElement *parent = nullptr;
  HoImage *image = nullptr;
  HoImage *ownImage = nullptr;
  float hoverAlpha = 0.0f;
  HoElement *imageSource = nullptr;
  int32_t waveStrips = 0;
  float waveSpeed = 1.0f, waveAmplitude = 0.5f;
  float width = 0.0f, height = 0.0f;
  HoPolygon *polygons = nullptr;
  int32_t polygonCount = 0;
  uint8_t ordered = 0;
  uint8_t placement[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};  // placement flags 1 to 9
  uint8_t animating = 0;
  uint8_t animationNonBlocking = 0;
  uint8_t hasParticles = 0;
  uint8_t forcedPosition = 0, forcedZ = 0, forcedAngle = 0;
  uint8_t fadingIn = 0;
  uint8_t fadeNonBlocking = 0;
  uint8_t visible = 1;
  // The interaction marks of the current step (cleared before each marking pass).
  uint8_t inputLook = 0, inputPick = 0, inputUse = 0, inputUseTarget = 0, inputMove = 0,
          inputRotate = 0, inputClick = 0;
  uint8_t isTextInput = 0, isHud = 0, isHiddenObjectHud = 0, isJournal = 0;
  uint8_t picked = 0;
  uint8_t changed = 0;  // changed by a script; such elements go into saved games
  HoValue noSerialize;
  uint8_t afterAnimatePending = 0, afterAnimateNonBlocking = 0;
  uint8_t backPortal = 0;
  // Marks of on_goto and on_move with the cursor index (255: the kind's default), and the
  // element a drag is kept within (modes 0 and 1) or reported to (mode 2).
  uint8_t inputGoto = 0, dragMode = 0, pointerIndex = 255;
  HoElement *dragConstraint = nullptr;
  HoValue x, y;
  HoValue z;
  HoValue offsetZ;
  HoValue sx, sy;
  HoValue angle;
  HoValue baseAlpha;
  HoValue alpha;
  HoValue emission;
  HoValue red, green, blue;
  float clock = 0.0f;
  int32_t animationLength = 0;
  int32_t clockStart = 0, clockEnd = 0;
  float clockSpeed = 1.0f;
  HoDeferred *animationAction = nullptr;
  HoDeferred *afterAnimateAction = nullptr;
  HoParticleSystem *particleSystem = nullptr;
  HoEmitter *emitter = nullptr;
  HoEmitter *oneShotEmitter = nullptr;
  float oneShotDecay = 0.0f;
  HoVideo *video = nullptr;
  float forcedX = 0.0f, forcedY = 0.0f, forcedZValue = 0.0f, forcedAngleValue = 0.0f;
  HoValue absX, absY;
  HoValue w, h;
  HoValue absoluteSx, absoluteSy;
  HoValue anchorX, anchorY;
  HoValue absoluteAngle;
  HoCropPair *horizontalCrop = nullptr;
  HoCropPair *verticalCrop = nullptr;
  float polygonCentreX = 0.0f, polygonCentreY = 0.0f;
  float firstFrameX = 0.0f, firstFrameY = 0.0f, firstFrameAngle = 0.0f;
  HoValue cx, cy;
  float sortDepth = 0.0f;
  int32_t fadeLength = 0, fadeCounter = 0;
  HoDeferred *fadeAction = nullptr;
  float alphaMultiplier = 1.0f;
  HoElementText text;
  const char *tooltipKey = nullptr;
  HoValue tooltipActive, active, proActive, noHint;
  HoScene *portalScene = nullptr;
  HoScene *hiddenObjectScene = nullptr;
  HoScene *zoomZoneScene = nullptr;
  HoValue inventory;
  HoValue index;
  HoVariableList variables{10};
  HoArray<HoFrameTrigger> frameTriggers;
  HoDrawHook drawHook = nullptr;
  void *drawHookArgument = nullptr;
  HoElement *cropElement = nullptr;
  HoHiddenObjectState *hiddenObject = nullptr;
  KUIEditField *editField = nullptr;
};

// Sets the number defaults of a new element (position 512, 384; alpha and colours 1;
// tooltip_active and active 1; chars_count -1; the other number slots 0).
void setElementDefaults(HoElement *element);
