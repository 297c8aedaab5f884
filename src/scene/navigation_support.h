// What scene changes do to the scenes themselves: the events with their effect on the
// elements, the resources acquired on the way in and released on the way out, the videos,
// and the background music asked for.
#pragma once

#include "scene/pointer_events.h"

struct HoNavigation;
struct HoScene;

// "leave": every element's pending animation, after-animate and fade actions are dropped
// without running, then every pending timer of the scene's script runs at once.
void leaveScene(HoScene *scene);
// "enter": positive element clocks restart at 0 and hover images go dark.
void enterScene(HoScene *scene);
// "open": hover images go dark.
void openScene(HoScene *scene);

// A system scene only pauses (resumes) its videos; any other scene releases (acquires) its
// resources and those of its sub-scenes that are zoom zones or not gameplay scenes.
void releaseForSwitch(HoNavigation &nav, HoScene *scene);
void acquireForSwitch(HoNavigation &nav, HoScene *scene);
// The resources every gameplay scene shares (the gameplay-common scenes): held or given back.
void holdGameplayCommon(HoNavigation &nav, bool hold);
// A layer's scene that is not held with the current scene is held while it is open; true when
// this held (or gave back) its resources.
bool holdLayerScene(HoNavigation &nav, HoScene *scene, bool hold);

// The scene holds its resources now: it is current or held with the current scene, or a
// layer holds it.
bool sceneHeld(const HoNavigation &nav, const HoScene *scene);

void pauseSceneVideos(HoScene *scene);
void resumeSceneVideos(HoScene *scene);

// The scene's "#background_music" when it is a streamed sound, else no music, becomes the
// music asked for (with its "#background_music_random_seek").
void requestBackgroundMusic(HoNavigation &nav, HoScene *scene);
