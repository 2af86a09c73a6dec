#pragma once

#include <map>

#include "engine/armature/ArmatureData.h"
#include "tools/bake/core/Plan.h"

namespace bake {

// Armatures by key.
using ArmatureShelf = std::map<std::string, engine::ArmatureRecord, std::less<>>;

// Reads the files of assets/armatures and the built-in armatures below Classes. Their problems go to the plan.
ArmatureShelf loadArmatures(Plan& plan);

}  // namespace bake
