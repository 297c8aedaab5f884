// HoParticleSystem: loading and unloading of the effect file.
#include "media/particle_system.h"

// FIXME: the ".particles" reader arrives with the particle systems; until then an effect
// loads nothing and its emitters stay idle.
bool HoParticleSystem::load(HoResourceCache &) { return false; }

void HoParticleSystem::unload(HoResourceCache &) {}
