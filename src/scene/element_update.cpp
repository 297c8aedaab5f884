// One element's update step.
#include "scene/element_update.h"

#include <cstring>
#include <string>

#include "core/numbers.h"
#include "engine/ui/ui_edit_field.h"
#include "scene/element.h"
#include "scene/element_clock.h"
#include "scene/element_particles.h"
#include "scene/element_video.h"
#include "scene/scene.h"
#include "script/runtime.h"
#include "script/script.h"
#include "script/script_context.h"
#include "script/script_objects.h"

namespace {

// The hover alpha moves 0.05 each step, so going from 0 to 1 takes 20 steps.
constexpr float kHoverStep = 0.05f;

// Adds up to 2 to the busy counter: one for a blocking animation of an active element, and one for
// a pending after-animate action that blocks.
void countBusy(HoElement *e, HoRuntime *runtime) {
  if (!runtime) return;
  if (e->active.asInteger() > 0 && e->animating && !e->animationNonBlocking) runtime->busyCounter++;
  if (e->afterAnimatePending && !e->afterAnimateNonBlocking) runtime->busyCounter++;
}

// A fade is running while fadeCounter is below fadeLength, so a length of 0 means no fade. For
// example, with length 3 the counter reaches 1 and 2 as busy steps, and the step that brings it to
// 3 ends the fade.
void stepFade(HoElement *e, HoRuntime *runtime) {
  if (e->fadeCounter >= e->fadeLength) return;
  if (++e->fadeCounter < e->fadeLength) {
    if (runtime && !e->fadeNonBlocking) runtime->busyCounter++;
    return;
  }
  // Both counters go back to 0, so computeAlpha shows the full base alpha from this step on. A
  // fade-out also hides the element before its action is handed over.
  e->fadeCounter = e->fadeLength = 0;
  if (!e->fadingIn) e->visible = 0;
  handOverAction(e, e->fadeAction, runtime);
}

// Only elements with an image change their hover alpha. It stands still while the pointer is
// blocked, and otherwise steps toward 1 for the hovered element and toward 0 for all others,
// clamped to that range.
void stepHover(HoElement *e, const HoElementStep &step) {
  if (!e->image || step.pointerBlocked) return;
  float target = e == step.hovered ? 1.0f : 0.0f;
  if (e->hoverAlpha < target) {
    e->hoverAlpha = e->hoverAlpha + kHoverStep > 1.0f ? 1.0f : e->hoverAlpha + kHoverStep;
  } else if (e->hoverAlpha > target) {
    e->hoverAlpha = e->hoverAlpha - kHoverStep < 0.0f ? 0.0f : e->hoverAlpha - kHoverStep;
  }
}

// The forced values overwrite x, y, z and angle every step before the transform, so script writes
// to those fields have no effect while a force is set.
void applyForcedValues(HoElement *e) {
  if (e->forcedPosition) {
    e->x.setNumber(e->forcedX);
    e->y.setNumber(e->forcedY);
  }
  if (e->forcedZ) e->z.setNumber(e->forcedZValue);
  if (e->forcedAngle) e->angle.setNumber(e->forcedAngleValue);
}

void computeAlpha(HoElement *e) {
  if (!e->visible) {
    e->alpha.setNumber(0.0f);
    return;
  }
  float base = e->baseAlpha.asNumber();
  float alpha = base;
  // Fade in gives base × counter / length, and fade out gives base minus that part. For example,
  // with base 1, counter 1 and length 4, the alpha is 0.25 fading in and 0.75 fading out.
  if (e->fadeLength > 0 && e->fadeCounter < e->fadeLength) {
    float part = base * static_cast<float>(e->fadeCounter) / static_cast<float>(e->fadeLength);
    alpha = e->fadingIn ? part : base - part;
  }
  e->alpha.setNumber(alpha * e->alphaMultiplier);
}

// The field's text becomes the scene value "#NAME"; validation raises text_validated.
void stepTextInput(HoElement *e) {
  KUIEditField *field = e->editField;
  HoScript *script = e->scene ? e->scene->script : nullptr;
  // Needs the edit field, the scene's script and an element name, because the name forms the
  // variable "#NAME".
  if (!field || !script || !e->name) return;
  HoScriptContext *context = script->context;
  if (field->takeChanged()) {
    std::string name = std::string("#") + e->name;
    HoVariable *variable = findVariable(script, context->intern(name.c_str()));
    // Only an existing variable that already has a value is updated; a missing "#NAME" is never
    // created here.
    if (variable && variable->value) {
      variable->value->set(kValueText, context->intern(field->getTextUtf8().c_str()));
    }
  }
  if (field->takeValidated()) {
    if (HoEvent *event = findEvent(script, context->intern("text_validated"))) event->pending = 1;
  }
}

}  // namespace

// Without a parent, the absolute values equal the local ones. With a parent, x and y are scaled by
// the parent's absolute scale and turned by its angle. Placement flags 4, 6 and 7 decide whether
// the parent's angle and scale carry over to the child's own angle and scale.
void transformElement(HoElement *e) {
  float absX = e->x.asNumber(), absY = e->y.asNumber();
  float sx = e->sx.asNumber(), sy = e->sy.asNumber();
  float angle = e->angle.asNumber();
  e->sortDepth = e->z.asNumber() + e->offsetZ.asNumber();
  if (const HoElement *p = e->parent) {
    float parentX = p->absX.asNumber(), parentY = p->absY.asNumber();
    float parentSx = p->absoluteSx.asNumber(), parentSy = p->absoluteSy.asNumber();
    float parentAngle = p->absoluteAngle.asNumber();
    float px = absX * parentSx, py = absY * parentSy;
    // When a placement flag is unset, the parent's position is taken off the scaled coordinate.
    // For example, with parentX 100, parentSx 2 and x 60, px = 120 − 100 = 20, and at angle 0 absX
    // = 100 + 20 = 120.
    if (!e->placement[0]) px -= parentX;
    if (!e->placement[1]) py -= parentY;
    float s = trig::sinDegrees(parentAngle), c = trig::cosDegrees(parentAngle);
    float dx, dy;
    if (!e->placement[0] && !e->placement[1]) {
      dx = c * px + s * py;
      dy = c * py - s * px;
    } else {
      dx = c * px - s * py;
      dy = -s * px - c * py;
    }
    if (e->placement[4]) angle += parentAngle;
    absX = parentX + dx;
    absY = parentY + dy;
    if (e->placement[6]) sx *= parentSx;
    if (e->placement[7]) sy *= parentSy;
  }
  e->absX.setNumber(absX);
  e->absY.setNumber(absY);
  e->absoluteSx.setNumber(sx);
  e->absoluteSy.setNumber(sy);
  e->absoluteAngle.setNumber(angle);
}

// The order matters. Forced values come before the transform, and cx, cy, w and h read the fresh
// absolute values. Alpha is computed after stepFade, and the particle step reads that alpha.
void updateElement(HoElement *e, const HoElementStep &step) {
  countBusy(e, step.runtime);
  stepFade(e, step.runtime);
  stepHover(e, step);
  float chars = e->text.charsCount.asNumber();
  // The typewriter count advances by charsSpeed only while it is a number of 0 or more. For
  // example, 3 with speed 0.5 becomes 3.5, and a negative count stays as it is.
  if (e->text.charsCount.kind == kValueNumber && chars >= 0.0f) {
    e->text.charsCount.setNumber(chars + e->text.charsSpeed.asNumber());
  }
  applyForcedValues(e);
  transformElement(e);
  // During the scene's first frame, the element's absolute position and angle are recorded.
  if (e->scene && e->scene->frameCounter == 1) {
    e->firstFrameX = e->absX.asNumber();
    e->firstFrameY = e->absY.asNumber();
    e->firstFrameAngle = e->absoluteAngle.asNumber();
  }
  e->cx.setNumber(e->polygonCentreX + e->absX.asNumber());
  e->cy.setNumber(e->polygonCentreY + e->absY.asNumber());
  e->w.setNumber(e->width * e->absoluteSx.asNumber());
  e->h.setNumber(e->height * e->absoluteSy.asNumber());
  computeAlpha(e);
  // Particles run only for visible elements when a pool exists and the scene is not loading.
  if (e->visible && step.particles && e->scene && !e->scene->loading) updateElementParticles(*step.particles, e);
  if (e->video) stepElementVideo(e);
  if (e->editField) stepTextInput(e);
}
