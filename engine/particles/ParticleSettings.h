#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

// A value from which each particle draws its own, evenly within `variance` to either side.
template <class T>
struct Varied {
    T value{};
    T variance{};
};

// Channels from 0 to 1.
struct ParticleColor {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    static constexpr ParticleColor opaque(Rgb color) { return {color.r / 255.f, color.g / 255.f, color.b / 255.f, 1}; }
    constexpr bool operator==(const ParticleColor&) const = default;
};

enum class EmitterMode {
    // Particles fly off and are pulled about. They stay behind in the parent's space when the emitter moves.
    Gravity = 0,
    // Particles circle the emitter and go where it goes.
    Radius = 1,
};

// What an emitter does. Times are in seconds; angles are in degrees, anticlockwise from the right.
struct ParticleSettings {
    static constexpr float kEndless = -1;

    // The most that live at once. Changing it leaves the emission rate alone.
    int totalParticles = 0;
    // Particles a second.
    float emissionRate = 0;
    // How long it emits. Zero still gives one tick's worth.
    float duration = kEndless;
    EmitterMode mode = EmitterMode::Gravity;
    // Whether particles add their light to what is behind them instead of covering it.
    bool additive = false;

    Varied<float> life;
    Varied<float> angle;
    Varied<float> startSize;
    Varied<float> endSize;
    Varied<float> startSpin;
    Varied<float> endSpin;
    Varied<ParticleColor> startColor;
    Varied<ParticleColor> endColor;

    // Gravity mode only.
    Point positionVariance;
    Point gravity;
    Varied<float> speed;
    Varied<float> radialAcceleration;
    Varied<float> tangentialAcceleration;

    // Radius mode only.
    Varied<float> startRadius;
    Varied<float> endRadius;
    Varied<float> degreesPerSecond;
};

}  // namespace engine
