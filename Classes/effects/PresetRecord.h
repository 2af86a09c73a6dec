#pragma once

#include <string_view>

#include "engine/particles/ParticleSettings.h"

namespace engine {
class ParticleSystem;
}

// What makes one particle preset.
struct PresetRecord {
    // The prefix of its reports.
    std::string_view name;
    std::string_view textureFile;
    // A copy of the texture file, for when that is missing: Base64 of gzip of the picture. Most presets have none.
    std::string_view embeddedImage;
    // Whether the start and end sizes are those for a ball of 38 points, and grow with the ball.
    bool byBallWidth = false;
    engine::Point position;
    // The emission rate is left out: it is always the count over the life.
    engine::ParticleSettings settings;
};

// Sets an emitter up from a record. False, after a report, when the mode is unknown or the embedded image is needed and
// broken. With no picture at all it reports too, but the emitter is good.
bool ApplyPreset(engine::ParticleSystem& system, const PresetRecord& record);

// The build makes these from assets/art/particles.svg.
extern const std::string_view kHeartsImage;
extern const std::string_view kRegCannonImage;
