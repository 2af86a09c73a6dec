#pragma once

#include "tools/bake/core/Plan.h"

namespace bake {

// Adds the jobs of every kind of source.
void planEverything(Plan& plan);

}  // namespace bake
