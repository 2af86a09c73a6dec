/*
 * Holds the life of a single particle. born() draws its values from the settings once, advance()
 * moves it by one tick, and size(), spin() and color() work out its present look from its age. The
 * two emitter modes share ageing and looks but move differently: one integrates a velocity, the
 * other places the particle on a circle from its angle and radius.
 */
#include "engine/particles/Particle.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {

// Particles have a generator of their own, so that showing them never changes the course of a game.
float spread() {
    // The generator has the default seed and serves every draw, so one more or one fewer draw
    // shifts all values that follow.
    static std::minstd_rand generator;
    return 2.f * generator() / std::minstd_rand::max() - 1;
}

float draw(Varied<float> range) {
    return range.value + range.variance * spread();
}

// For values that make no sense below zero. A life of 0.1 with a variance of 0.3 may come out as
// 0, and such a particle is dead at birth.
float drawAtLeastZero(Varied<float> range) {
    return std::max(draw(range), 0.f);
}

ParticleColor draw(const Varied<ParticleColor>& range) {
    const auto channel = [&](float ParticleColor::*which) {
        // Each channel varies on its own. The limits matter later, when the share is multiplied by
        // a tint and stored in a byte.
        return std::clamp(draw(Varied<float>{range.value.*which, range.variance.*which}), 0.f, 1.f);
    };
    return {channel(&ParticleColor::r), channel(&ParticleColor::g), channel(&ParticleColor::b),
            channel(&ParticleColor::a)};
}

Point direction(float degrees) {
    return {std::cos(toRadians(degrees)), std::sin(toRadians(degrees))};
}

// Linear from start to end: 30 to 9 at half the life gives 19.5. The cap is needed because
// advance() may age a particle past its life before it is removed. The life must not be zero.
float overLife(const Particle& particle, float start, float end) {
    return start + (end - start) * std::min(particle.age / particle.life, 1.f);
}

}  // namespace

Particle Particle::born(const ParticleSettings& settings, Point birthplace) {
    Particle particle{.mode = settings.mode,
                      .life = drawAtLeastZero(settings.life),
                      .birthplace = birthplace,
                      .startSize = drawAtLeastZero(settings.startSize),
                      .endSize = drawAtLeastZero(settings.endSize),
                      .startSpin = draw(settings.startSpin),
                      .endSpin = draw(settings.endSpin),
                      .startColor = draw(settings.startColor),
                      .endColor = draw(settings.endColor),
                      .angle = draw(settings.angle)};
    if (settings.mode == EmitterMode::Gravity) {
        particle.offset = {settings.positionVariance.x * spread(), settings.positionVariance.y * spread()};
        particle.velocity = direction(particle.angle) * draw(settings.speed);
        particle.radialAcceleration = draw(settings.radialAcceleration);
        particle.tangentialAcceleration = draw(settings.tangentialAcceleration);
    } else {
        particle.degreesPerSecond = draw(settings.degreesPerSecond);
        particle.startRadius = draw(settings.startRadius);
        particle.endRadius = draw(settings.endRadius);
        // Set at birth because a new particle is drawn before its first advance().
        particle.offset = direction(particle.angle) * particle.startRadius;
    }
    return particle;
}

void Particle::advance(float seconds, Point gravity) {
    age += seconds;
    // Tests the particle's own mode, so a change in the settings does not switch it in mid-flight.
    // Gravity, in contrast, is handed in on each call.
    if (mode == EmitterMode::Gravity) {
        const Point outwards = offset.unit();
        // The outward direction turned a quarter anticlockwise: (1, 0) becomes (0, 1).
        const Point sideways{-outwards.y, outwards.x};
        // The velocity changes first, and the offset then uses the new one.
        velocity += (gravity + outwards * radialAcceleration + sideways * tangentialAcceleration) * seconds;
        offset += velocity * seconds;
    } else {
        angle += degreesPerSecond * seconds;
        offset = direction(angle) * overLife(*this, startRadius, endRadius);
    }
}

float Particle::size() const {
    return overLife(*this, startSize, endSize);
}

float Particle::spin() const {
    return overLife(*this, startSpin, endSpin);
}

ParticleColor Particle::color() const {
    return {overLife(*this, startColor.r, endColor.r), overLife(*this, startColor.g, endColor.g),
            overLife(*this, startColor.b, endColor.b), overLife(*this, startColor.a, endColor.a)};
}

}  // namespace engine
