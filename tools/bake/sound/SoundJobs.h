#pragma once

#include "tools/bake/core/Plan.h"

namespace bake {

// Adds a job for each sound that the scores in assets/sounds describe.
void planSounds(Plan& plan);

}  // namespace bake
