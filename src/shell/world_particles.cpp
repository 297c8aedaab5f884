// HoWorldCommands: particles, emit and pre_emit on the world's emitters.
#include "scene/element.h"
#include "scene/element_particles.h"
#include "shell/world_commands.h"

void HoWorldCommands::setParticles(HoElement *element, HoElement *source, float fadeRate) {
  if (particles_) setElementParticles(*particles_, element, source, fadeRate, particlesScene_);
}

// The effect belongs to the scene of the script that fired it, which draws it.
void HoWorldCommands::emitParticles(HoElement *element, HoElement *at, float dx, float dy, HoScene *scene) {
  if (particles_) emitElementParticles(*particles_, element, at, dx, dy, scene ? scene : element->scene);
}

void HoWorldCommands::preEmit(HoElement *element) {
  if (particles_) preEmitElementParticles(*particles_, element);
}
