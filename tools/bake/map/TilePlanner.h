#pragma once

#include "tools/bake/art/Drawing.h"

namespace bake {

// Plans the world map's tiles from the road and the drawings in assets/map. docs/assets.md describes the sources.
void planTiles(Plan& plan, const Drawing& shared);

}  // namespace bake
