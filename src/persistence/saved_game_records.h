// The records of the saved game, each one routine for both directions.
#pragma once

#include <cstdint>

#include "script/value.h"

class HoSaveStream;
struct HoEvent;
struct HoScene;
struct HoTask;
struct HoHiddenObjectEntry;

// The preamble: the scene the game goes back to, the message on screen and the music.
bool transferPreamble(HoSaveStream &stream);
// The fields of an element that play changes (file version 10 and later).
bool transferElementRecord(HoSaveStream &stream, HoElement &element);
// A task's state, its completion value and its sub-tasks' states (version 10 and later).
bool transferTaskRecord(HoSaveStream &stream, HoTask &task);
// An event's countdown and pending flag.
bool transferEventRecord(HoSaveStream &stream, HoEvent &event);
// The record of an inventory item (version 10 and later); item null reads into scratch.
bool transferItemRecord(HoSaveStream &stream, HoInventoryItem *item);
// A hidden-object scene's mode and finished flags; applying clears the scene's list.
bool transferHiddenObjectScene(HoSaveStream &stream, HoScene *scene);
// One entry of a hidden-object list: written from entry; applying appends a new entry to
// scene's list (scene null reads into scratch).
bool transferHiddenObjectEntry(HoSaveStream &stream, HoScene *scene, HoHiddenObjectEntry *entry);
// In a hidden-object scene, after an element record: whether the element has a
// hidden-object record, the record and the name of its entry.
bool transferHiddenObjectPart(HoSaveStream &stream, HoElement &element);

// Whether the scene is written: every scene that is neither a system scene nor
// gameplay-common, the game and HUD scenes, and a gameplay-common scene whose "#serialize"
// is the number 1.
bool isSavableScene(HoScene *scene, HoScene *gameScene, HoScene *hud);
// Whether an element of its scene is written: its no_serialize is the number 0 and it was
// changed by a script or lies in a hidden-object scene.
bool isSavableElement(const HoElement &element);

struct HoProfiles;
// The two directions of transferGame.
bool writeGame(HoSaveStream &stream, HoProfiles &profiles);
bool readGame(HoSaveStream &stream, HoProfiles &profiles);
