#pragma once

#include "engine/particles/ParticleSettings.h"

namespace engine {

// One particle in the air.
struct Particle {
    // Draws a new particle's values from the settings. `birthplace` is the emitter's position in its parent.
    static Particle born(const ParticleSettings& settings, Point birthplace);

    void advance(float seconds, Point gravity);

    bool isAlive() const { return age < life; }
    float size() const;
    float spin() const;
    ParticleColor color() const;

    EmitterMode mode = EmitterMode::Gravity;
    float age = 0;
    float life = 0;
    Point birthplace;
    // From the emitter, in the emitter's own space.
    Point offset;

    float startSize = 0;
    float endSize = 0;
    float startSpin = 0;
    float endSpin = 0;
    ParticleColor startColor;
    ParticleColor endColor;

    Point velocity;
    float radialAcceleration = 0;
    float tangentialAcceleration = 0;

    float angle = 0;
    float degreesPerSecond = 0;
    float startRadius = 0;
    float endRadius = 0;
};

}  // namespace engine
