#pragma once

#include "engine/particles/ParticleSystem.h"

// The game's compiled-in particle effects. `burn_anim::createGenerated()` gives an emitter that is ready to run, or
// null when it cannot be set up; the caller places it, attaches it and may adjust its `settings()`.
template <class Preset>
class ParticlePreset : public engine::ParticleSystem {
public:
    static engine::Ref<Preset> createGenerated() {
        auto system = engine::make<Preset>();
        return system->initGenerated() ? system : nullptr;
    }
    bool initGenerated();

private:
    // Only `Preset` may derive from it, so that `createGenerated` makes what it says.
    friend Preset;
    ParticlePreset() = default;
};

// clang-format off
class burn_anim : public ParticlePreset<burn_anim> {};                           // A swirl of smoke.
class cannon_blow : public ParticlePreset<cannon_blow> {};                       // A jet of embers.
class cannon_change : public ParticlePreset<cannon_change> {};                   // A swelling glow.
class circ_stars : public ParticlePreset<circ_stars> {};                         // Three circling stars, without end.
class coin_part : public ParticlePreset<coin_part> {};                           // A burst of coins.
class fireworks : public ParticlePreset<fireworks> {};                           // A fountain of sparks, without end.
class hearts_change_needfix : public ParticlePreset<hearts_change_needfix> {};   // A few drifting hearts.
class moving_magic : public ParticlePreset<moving_magic> {};                     // Stars drawn inwards, without end.
class new_star_spark : public ParticlePreset<new_star_spark> {};                 // A burst of sparks.
class reg_cannon : public ParticlePreset<reg_cannon> {};                         // The cannon's puff.
class water_splash : public ParticlePreset<water_splash> {};                     // Falling drops.

template <> bool ParticlePreset<burn_anim>::initGenerated();
template <> bool ParticlePreset<cannon_blow>::initGenerated();
template <> bool ParticlePreset<cannon_change>::initGenerated();
template <> bool ParticlePreset<circ_stars>::initGenerated();
template <> bool ParticlePreset<coin_part>::initGenerated();
template <> bool ParticlePreset<fireworks>::initGenerated();
template <> bool ParticlePreset<hearts_change_needfix>::initGenerated();
template <> bool ParticlePreset<moving_magic>::initGenerated();
template <> bool ParticlePreset<new_star_spark>::initGenerated();
template <> bool ParticlePreset<reg_cannon>::initGenerated();
template <> bool ParticlePreset<water_splash>::initGenerated();
// clang-format on
