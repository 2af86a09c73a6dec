/*
 * Cuts the landscape into tiles of equal height and plans a picture for each. The road and the
 * drawings are read first, and no tile is planned unless reading and composing added no problem.
 */
#include "tools/bake/map/TilePlanner.h"

#include "tools/bake/core/Disk.h"
#include "tools/bake/map/Landscape.h"

namespace bake {
namespace {

constexpr double kTileHeight = 720;
// The division drops any remainder, so the map's height has to be a multiple of the tile's for the
// tiles to reach its top.
constexpr int kTileCount = map_path::kMapHeight / kTileHeight;

// Every tile is a window on the one landscape, so that the seams cannot show.
Picture cutTile(int index, const Drawing& drawing, const std::vector<Patch>& landscape) {
    const double bottom = index * kTileHeight;
    const double top = bottom + kTileHeight;
    Element content{.tag = "g"};
    for (const Patch& patch : landscape) {
        // A patch goes into each tile it touches: one from 2100 to 2300 is in tile 2, from 1440 to
        // 2160, and in tile 3.
        if (patch.bottom < top && patch.top > bottom) content.children.push_back(patch.svg);
    }
    // The view starts at the negated top because y points down in SVG, so tile 0 shows -720 to 0.
    return {.name = fmt::format("map_{}.jpg", index),
            .width = map_path::kMapWidth,
            .height = kTileHeight,
            .svg = drawing.document(content, fmt::format("0 {} {} {}", -top, map_path::kMapWidth, kTileHeight))};
}

}  // namespace

void planTiles(Plan& plan, const Drawing& shared) {
    if (plan.sources("map", ".svg").empty()) return;

    Problems roadProblems(plan.assetFolder() / "map" / "path.txt");
    const map_path::Path road = map_path::parse(readSource(roadProblems));
    if (!road.error.empty()) roadProblems.add(0, "{}", road.error);

    // Counted before the road's problems are added, so that a bad road stops the planning too,
    // though only after the drawings have had their problems reported.
    const size_t problemsBefore = plan.problems().size();
    plan.add(roadProblems);
    const auto drawing = Drawing::loadFolder(plan, "map", &shared);
    if (plan.problems().size() > problemsBefore) return;

    const std::vector<Patch> landscape = composeLandscape(*drawing, road, plan);
    if (plan.problems().size() > problemsBefore) return;
    for (int index = 0; index < kTileCount; ++index) {
        addPictureJobs(plan, plan.assetFolder() / "map", cutTile(index, *drawing, landscape));
    }
}

}  // namespace bake
