// Element clocks: the clock step with its frame triggers and the ends of animation runs, the
// keyed tracks the clocks drive, and the hand-over of finished actions to the scene's script.
#pragma once

#include <cstdint>

struct HoElement;
struct HoScene;
struct HoTrack;
struct HoDeferred;
class HoRuntime;
class HoScriptContext;

// Advances every element's clock (while `active` rounds above 0), raises the frame triggers
// of the frame reached, and hands over the actions of runs that ended and of after-animates
// whose clock passed a multiple of the animation length. runtime counts busy steps (may be
// null).
void stepElementClocks(HoScene *scene, HoRuntime *runtime);

// The value of a track at element time t: held before the first key, looping over the last
// key time (held when that is 0 or less), linear between keys; angles the short way round.
float trackValueAt(const HoTrack &track, int32_t t, bool angle);

// Writes every track's value at its element's rounded clock into its target slot.
void stepTracks(HoScene *scene);

// Gives a finished action to the element's scene script, to run in its next timer phase; a
// blocking one counts one busy step. The slot is cleared; without a script the action is
// dropped.
void handOverAction(HoElement *element, HoDeferred *&action, HoRuntime *runtime);

// Scene events: entering sets every positive clock to 0; leaving drops every element's
// pending animation, after-animate and fade actions.
void resetClocksOnEnter(HoScene *scene);
void discardElementActions(HoScriptContext &context, HoScene *scene);
