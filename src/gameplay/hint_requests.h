// The hint requests of the scripts: each runs its search and publishes the answer in the
// variables the interface scripts read ("#hint_*" of the interface scene, and
// "##location_tasks_state" of the global script).
#pragma once

struct HoScene;
struct HoScript;
class HoHintSearch;
class HoScriptContext;

// "engine_request_hint": active is the topmost open layer or the current location (null
// when there is none); hud is the interface scene's script.
void requestHint(HoHintSearch &search, HoScriptContext *context, HoScript *hud, HoScene *active);
// "engine_request_glitter_hint".
void requestGlitterHint(HoHintSearch &search, HoScriptContext *context, HoScript *hud, HoScene *active);
// "check_location_tasks": examines the scene named by "##check_location_name".
void checkLocationTasks(HoHintSearch &search, HoScriptContext *context);
