#pragma once

#include "engine/actions/Action.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"

// The small effects that several parts of the map and the start screen show.
namespace world_map {

// Grows by the factor in a second and shrinks back in the next, without end.
engine::Action PulseForever(float factor);

// A burst of ten long-lived sparks that removes itself.
engine::Ref<engine::ParticleSystem> StarSparks();

// The turning, pulsing glow of a magic bubble.
engine::Ref<engine::Sprite> MagicAura();

}  // namespace world_map
