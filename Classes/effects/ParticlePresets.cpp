/*
 * Holds the settings of eleven particle effects, one initGenerated for each preset class.
 * createGenerated makes the emitter and calls the matching function, which passes a record to
 * ApplyPreset; a false answer becomes a null emitter. ApplyPreset derives the emission rate as
 * count over mean life, so changing either one also changes how densely an effect emits. Where
 * byBallWidth is set, it scales the mean start and end sizes, but not their variances, speeds,
 * radii or positions.
 */
#include "Classes/effects/ParticlePresets.h"

#include "Classes/effects/PresetRecord.h"

using enum engine::EmitterMode;

// A pair of numbers is a value and its variance. What is not named is zero, and a duration that is not named is
// endless.
// clang-format off
namespace {

// Shared by coin_part and new_star_spark, which differ only in name and picture, so a change here
// alters both. The rate is 73 / 0.05 = 1460 a second, which over 0.05 seconds makes 73 particles.
// ApplyPreset scales the emitter's copy, never this constant.
constexpr engine::ParticleSettings kBurst{
    .totalParticles = 73, .duration = 0.05f, .mode = Gravity, .life = {0.05f, 0.8571914f}, .angle = {0, 360},
    .startSize = {37.26708f, 30.32f}, .startSpin = {0, 109.6002f}, .endSpin = {0, 115.6444f},
    .startColor = {{0.9344695f, 0.8891193f, 0.5644045f, 0.74f}, {0.1734521f, 0, 0, 1}},
    .endColor = {{0.9412066f, 0.9412286f, 0.9412168f, 0.75f}, {0, 0, 0, 0.5186093f}},
    .speed = {190.79f, 111.84f},
};

}  // namespace

// With no start radius named, the smoke starts at the centre and moves out to 25 while it turns by
// about 234 * 0.52 = 123 degrees. The rate of 7 / 0.525 = 13.3 a second gives about seven
// particles in the half second.
template <>
bool ParticlePreset<burn_anim>::initGenerated() {
    return ApplyPreset(*this, {
        .name = "burn_anim", .textureFile = "smoke_particle.png", .byBallWidth = true,
        .settings = {
            .totalParticles = 7, .duration = 0.5f, .mode = Radius, .life = {0.5246142f}, .angle = {0, 360},
            .startSize = {35.05479f, 10.53f}, .endSize = {3.95f}, .startSpin = {0, 20.57842f},
            .endSpin = {0, 485.2873f},
            .startColor = {{0.9893178f, 0.989341f, 0.9893286f, 0.81f}},
            .endColor = {{0.9107869f, 0.9191751f, 0.9193385f, 0}},
            .endRadius = {25}, .degreesPerSecond = {234.47f, 111.32f}}});
}

// The duration of 0 is written out because leaving it off would make the jet endless. The short
// mean life makes the rate very high: 500 / 0.07 is about 7143 a second. Directions spread from
// about 53 to 127 degrees, around straight up.
template <>
bool ParticlePreset<cannon_blow>::initGenerated() {
    return ApplyPreset(*this, {
        .name = "cannon_blow", .textureFile = "smoke_particle.png", .byBallWidth = true, .position = {160, 240},
        .settings = {
            .totalParticles = 500, .duration = 0, .mode = Gravity, .life = {0.07f, 0.5805f},
            .angle = {89.9f, 36.97667f}, .startSize = {7.84f, 5.37f},
            .startColor = {{1, 0.1491314f, 0, 1}, {1, 0, 0, 1}},
            .endColor = {{1, 0.1491314f, 0, 1}, {1, 0, 0, 1}},
            .positionVariance = {0, 4}, .speed = {154.81f, 48.47f}}});
}

// No speed or gravity is named, so the glow comes from size and opacity alone: each particle grows
// from about 51 to 225 while it fades from 0.1 to 0. At 30 / 0.232 = 129 a second, about 65 are
// due in the half second.
template <>
bool ParticlePreset<cannon_change>::initGenerated() {
    return ApplyPreset(*this, {
        .name = "cannon_change", .textureFile = "stars_magic_particle.png", .byBallWidth = true,
        .settings = {
            .totalParticles = 30, .duration = 0.5f, .mode = Gravity, .life = {0.2317826f}, .angle = {86.3f, 360},
            .startSize = {50.66f}, .endSize = {225.16f, 99.08075f},
            .startColor = {{0.9302781f, 0.9031025f, 0.7320374f, 0.1f}},
            .endColor = {{1, 0.941618f, 0.8771955f, 0}},
            .positionVariance = {0, -64}}});
}

// One star a second (3 / 3), each living 3 seconds, keeps three in view. Each turns by 168.454 * 3
// = 505 degrees, about 1.4 rounds, at a nearly constant radius. The size is fixed, whatever the
// ball's width.
template <>
bool ParticlePreset<circ_stars>::initGenerated() {
    return ApplyPreset(*this, {
        .name = "circ_stars", .textureFile = "star_particle.png",
        .settings = {
            .totalParticles = 3, .mode = Radius, .life = {3}, .angle = {0, 74.25175f}, .startSize = {49.26f},
            .endSize = {49}, .endSpin = {100},
            .startColor = {{0.9999928f, 1, 1, 0.73f}},
            .endColor = {{0.9952754f, 0.9990664f, 0.9872926f, 0}},
            .positionVariance = {55, 0}, .startRadius = {70}, .endRadius = {72.32628f}, .degreesPerSecond = {168.454f}}});
}

template <>
bool ParticlePreset<coin_part>::initGenerated() {
    return ApplyPreset(*this, {
        .name = "coin_part", .textureFile = "coin-particle.png", .byBallWidth = true,
        .settings = kBurst});
}

// Gravity bends the sparks down and slightly to the right. The rate is 184 / 0.1 = 1840 a second,
// taken from the mean life alone, although the variance of 1.3 lets single sparks live far longer.
template <>
bool ParticlePreset<fireworks>::initGenerated() {
    return ApplyPreset(*this, {
        .name = "fireworks", .textureFile = "fireworks.png",
        .settings = {
            .totalParticles = 184, .mode = Gravity, .life = {0.1f, 1.3f}, .angle = {0, 180},
            .startSize = {37.26708f, 30.32f},
            .startColor = {{0.9173115f, 0.6300698f, 0.4334849f, 1}, {0.9772904f, 0.2f, 0.2f, 1}},
            .endColor = {{0, 0, 0, 0.98f}},
            .gravity = {39.47f, -298.3307f}, .speed = {190.79f, 111.84f}}});
}

template <>
bool ParticlePreset<hearts_change_needfix>::initGenerated() {
    return ApplyPreset(*this, {
        .name = "hearts_change_needfix", .textureFile = "hearts_change_needfix.png", .embeddedImage = kHeartsImage,
        .position = {160, 240},
        .settings = {
            .totalParticles = 4, .duration = 0.4f, .mode = Gravity, .life = {0.7208583f, 0.3847389f},
            .angle = {113.9159f, 175.6175f}, .startSize = {10, 5}, .endSize = {5, 20}, .endSpin = {10, 10},
            .startColor = {{0.4017226f, 0.8057718f, 0.2193477f, 0.5f}, {0, 0, 0, 0.06857342f}},
            .endColor = {{0.4014461f, 0.7619299f, 0.3203508f, 1}, {0.04607235f, 0.06723566f, 0.05953018f, 0.09053938f}},
            .speed = {94.71319f, 43.07577f}, .radialAcceleration = {-57.04187f, 17.55139f},
            .tangentialAcceleration = {144.3708f, -187.6069f}}});
}

// The end radius and end size are left at zero, which draws each star from about 23 into the
// centre and shrinks it to nothing. It turns by 168.454 * 0.5 = 84 degrees on the way.
template <>
bool ParticlePreset<moving_magic>::initGenerated() {
    return ApplyPreset(*this, {
        .name = "moving_magic", .textureFile = "star_particle.png", .byBallWidth = true,
        .settings = {
            .totalParticles = 5, .mode = Radius, .life = {0.5f}, .angle = {0, 360}, .startSize = {49.26f},
            .endSpin = {100},
            .startColor = {{0.9999928f, 1, 1, 0.73f}},
            .endColor = {{0.9952754f, 0.9990664f, 0.9872926f, 0}},
            .positionVariance = {10, 10}, .startRadius = {23.17061f, 7.254464f}, .degreesPerSecond = {168.454f}}});
}

template <>
bool ParticlePreset<new_star_spark>::initGenerated() {
    return ApplyPreset(*this, {
        .name = "new_star_spark", .textureFile = "stars_magic_particle.png", .byBallWidth = true,
        .settings = kBurst});
}

// About three puffs a shot: 13 / 0.39 = 33 a second for 0.1 seconds. They shrink from about 20 to
// 3, and the embedded image stands in if the file can't be loaded.
template <>
bool ParticlePreset<reg_cannon>::initGenerated() {
    return ApplyPreset(*this, {
        .name = "reg_cannon", .textureFile = "particles_reg_cannon.png", .embeddedImage = kRegCannonImage,
        .byBallWidth = true,
        .settings = {
            .totalParticles = 13, .duration = 0.1f, .mode = Gravity, .life = {0.3904872f}, .angle = {90, 39.53222f},
            .startSize = {20, 5.37f}, .endSize = {3, 5},
            .startColor = {{0.7414181f, 0.7530884f, 0.7467924f, 1}},
            .endColor = {{0.4669525f, 0.4506417f, 0.4786682f, 1}},
            .gravity = {0, -100}, .speed = {95.8369f}, .radialAcceleration = {109.4819f}}});
}

// The speed varies from -25 to 175; a negative one sends a drop the opposite way, which goes
// unnoticed as the angles cover the full circle. Gravity adds 250 * 0.45 = 112 of downward speed
// over a drop's life.
template <>
bool ParticlePreset<water_splash>::initGenerated() {
    return ApplyPreset(*this, {
        .name = "water_splash", .textureFile = "water_splash.png", .byBallWidth = true,
        .settings = {
            .totalParticles = 12, .duration = 0.1f, .mode = Gravity, .life = {0.45f}, .angle = {0, 360},
            .startSize = {39}, .startSpin = {0, 113.8801f},
            .startColor = {{0.619642f, 0.7427453f, 0.9027752f, 1}},
            .endColor = {{0.5102102f, 0.9221548f, 0.9387723f, 1}},
            .gravity = {0, -250}, .speed = {75, 100}}});
}
// clang-format on
