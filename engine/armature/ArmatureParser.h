#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/armature/ArmatureData.h"

namespace engine {

struct ParsedArmature {
    std::optional<ArmatureRecord> record;
    // Says what is wrong, and in which line, when there is no record.
    std::string problem;
};

// Reads the notation of docs/armatures.md.
ParsedArmature parseArmature(std::string_view text);

}  // namespace engine
