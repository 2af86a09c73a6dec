/*
 * Sets up two ready-made particle systems that need no file, both through glowing(), which gives
 * them a texture painted in code.
 */
#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr int kGlowSide = 64;

// A white spot that fades out towards its rim.
Image paintGlow() {
    constexpr float kRadius = kGlowSide / 2.f;
    Image image = Image::blank(kGlowSide, kGlowSide);
    for (int y = 0; y < kGlowSide; ++y) {
        for (int x = 0; x < kGlowSide; ++x) {
            const Point fromCentre = Point(x + 0.5f - kRadius, y + 0.5f - kRadius) / kRadius;
            // Without the lower bound the corners would light up again, because the negative
            // strength there is squared below: at pixel (0, 0) it would be about -0.94.
            const float strength = std::max(1 - fromCentre.lengthSquared(), 0.f);
            // All four channels get the same value, which is white already multiplied by its
            // alpha. The middle reaches 129 of 255.
            std::fill_n(image.at(x, y), 4, static_cast<std::uint8_t>(130 * strength * strength));
        }
    }
    return image;
}

Ref<ParticleSystem> glowing(const ParticleSettings& settings) {
    // The static reference is weak, so it does not keep the texture alive by itself. Systems that
    // overlap in time share one glow, and a later one has it painted again if it is gone.
    static Weak<Texture> shared;
    Ref<Texture> glow = shared.lock();
    if (!glow) shared = glow = make<Texture>("glow", Size(kGlowSide, kGlowSide), paintGlow);
    auto system = make<ParticleSystem>();
    system->settings() = settings;
    system->setTexture(glow);
    return system;
}

// With no variance each channel is exactly 1, so a particle shows the node's tint unchanged.
constexpr Varied<ParticleColor> kPlainWhite{{1, 1, 1, 1}};

}  // namespace

Ref<ParticleSystem> ParticleSystem::createGalaxy() {
    // At 200 births a second and lives of at most 0.6 seconds, no more than about 120 are due to
    // be alive, which is the limit.
    return glowing({.totalParticles = 120,
                    .emissionRate = 200,
                    .additive = true,
                    .life = {0.5f, 0.1f},
                    .angle = {0, 180},
                    .startSize = {30, 6},
                    .endSize = {9, 4},
                    .startColor = kPlainWhite,
                    .endColor = kPlainWhite,
                    .positionVariance = {4, 4},
                    .speed = {85, 55},
                    .tangentialAcceleration = {260, 80}});
}

Ref<ParticleSystem> ParticleSystem::createExplosion(int count) {
    constexpr float kAllInOneTick = 1000;
    return glowing({.totalParticles = count,
                    .emissionRate = count * kAllInOneTick,
                    .duration = 0,
                    .life = {0.8f, 0.3f},
                    .angle = {0, 180},
                    .startSize = {18, 7},
                    .endSize = {3, 2},
                    .startColor = kPlainWhite,
                    .endColor = kPlainWhite,
                    .positionVariance = {8, 8},
                    .speed = {105, 45},
                    .radialAcceleration = {-70}});
}

}  // namespace engine
