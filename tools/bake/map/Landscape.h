#pragma once

#include "tools/bake/art/Drawing.h"
#include "tools/map/MapPath.h"

namespace bake {

// Something painted on the map. In its SVG, y is the map's y negated.
struct Patch {
    Element svg;
    // The heights on the map between which it may leave paint.
    double bottom = 0;
    double top = 0;
};

// Lays out the regions that the drawing declares along the road, and answers all their patches, back to front.
// What is wrong with a region goes to the plan.
std::vector<Patch> composeLandscape(const Drawing& drawing, const map_path::Path& road, Plan& plan);

}  // namespace bake
