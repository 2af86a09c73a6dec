#pragma once

#include "tools/bake/art/Drawing.h"
#include "tools/bake/core/Plan.h"

namespace bake {

// Checks every armature, and adds the sheets that are cut from the drawings in assets/figures.
void planFigures(Plan& plan, const Drawing& shared);

}  // namespace bake
