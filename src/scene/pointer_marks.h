// The interaction marks of elements: what each element offers the pointer in this step
// (look, pick, use, go to, click, rotate, drag), set by its handler blocks in the marking walk.
#pragma once

struct HoElement;
struct HoScene;
struct HoInteractionMark;

// Clears every element's marks and its cursor index (back to 255, the kind's default).
void clearInteractionMarks(HoScene *scene);
// Clears the marks, then walks the scene's script in marking mode: every enabled handler
// block of a shown (or pro_active) element marks it.
void markSceneInteractions(HoScene *scene);
// One handler's mark on its element. A cursor index given by the handler replaces the
// element's; a handler without one leaves what another handler of the same walk gave.
void applyInteractionMark(HoElement *element, const HoInteractionMark &mark);
// Whether the element has any mark at all (an element without one lets the pointer through).
bool hasInteractionMark(const HoElement *element);
