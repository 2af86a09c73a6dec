#pragma once

#include <string>
#include <string_view>

#include "engine/particles/ParticleSettings.h"

namespace engine {

// An emitter described in a text file, with one setting a line. docs/assets.md has the format.
struct ParticleFile {
    // Each file is read once. A missing or damaged one is reported, and stands for an emitter that ends at once.
    static const ParticleFile& load(std::string_view name);

    ParticleSettings settings;
    std::string texture;
};

}  // namespace engine
