/*
 * Fills a plan with the jobs that bake the assets. Each job names its source, its outputs and a
 * recipe, and carries a function that makes the bytes when it is run. Problems found while
 * planning go into the plan too, beside the jobs, so one bad file does not keep the others from
 * being planned.
 */
#include "tools/bake/Planners.h"

#include "tools/bake/art/Drawing.h"
#include "tools/bake/art/Sheet.h"
#include "tools/bake/core/Disk.h"
#include "tools/bake/core/Text.h"
#include "tools/bake/figure/FigurePlanner.h"
#include "tools/bake/map/TilePlanner.h"
#include "tools/bake/sound/SoundJobs.h"

namespace bake {
namespace {

// The file is read now, and its bytes serve as both the recipe and the output. One that cannot be
// read adds its problems and no job.
void planCopy(Plan& plan, const fs::path& file, std::string output) {
    Problems problems(file);
    const std::string bytes = readSource(problems);
    plan.add(problems);
    if (problems.any()) return;
    plan.add({.source = file,
              .outputs = {std::move(output)},
              .recipe = bytes,
              .make = [bytes](Problems&) { return std::vector{bytes}; },
              .worthCaching = false});
}

void planCopies(Plan& plan) {
    for (const char* folder : {"layouts", "armatures", "particles"}) {
        for (const fs::path& file : plan.sources(folder)) {
            planCopy(plan, file, kResourceFolder + file.filename().string());
        }
    }
    planCopy(plan, plan.assetFolder() / "aliases.txt", "aliases.txt");
    for (const PictureFolder& folder : kPictureFolders) {
        std::string density = fmt::format("{}\n", folder.scale);
        plan.add({.source = plan.assetFolder(),
                  .outputs = {folder.path + "density.txt"},
                  .recipe = density,
                  .make = [density](Problems&) { return std::vector{density}; },
                  .worthCaching = false});
    }
    planCopy(plan, ZANTOVI_TITLE_FONT, "fonts/title.otf");
    planCopy(plan, ZANTOVI_BODY_FONT, "fonts/body.ttf");
}

void planDrawing(Plan& plan, const Drawing& drawing, Problems& problems) {
    constexpr double kHighestDensity = 4;
    const Element& root = drawing.root();
    std::vector<Picture> pictures = drawing.pictures(problems);
    // A missing density counts as 1. One that is not a number becomes 0, which the check below
    // turns down.
    const double density = root.has("density") ? toNumber(root.get("density")).value_or(0) : 1;
    if (pictures.empty()) {
        problems.add(0, "declares no picture");
    } else if (density <= 0 || density > kHighestDensity || (density != 1 && !root.has("sheet"))) {
        // A density of 2 passes with a sheet and is refused without one, while 5 is refused either
        // way.
        problems.add(root.line, "only a sheet has a density, above 0 and up to {}", kHighestDensity);
    } else if (root.has("sheet")) {
        // Only the exact word "false" turns trimming off.
        const bool trim = root.get("trim") != "false";
        addSheetJobs(plan, problems.source(), {root.get("sheet"), density, trim, std::move(pictures)});
    } else {
        for (const Picture& picture : pictures) addPictureJobs(plan, problems.source(), picture);
    }
}

void planArt(Plan& plan, const Drawing& shared) {
    // The empty last part ends the path with a separator, so `art/shared/a.svg` is skipped but
    // `art/shared2/a.svg` is not.
    const std::string sharedFolder = plan.assetFolder() / "art" / "shared" / "";
    for (const fs::path& file : plan.sources("art", ".svg")) {
        if (file.string().starts_with(sharedFolder)) continue;
        Problems problems(file);
        if (const auto drawing = Drawing::load(shared, problems)) planDrawing(plan, *drawing, problems);
        // Added whether or not the drawing loaded, so that the reasons for a failed load reach the
        // plan.
        plan.add(problems);
    }
}

}  // namespace

void planEverything(Plan& plan) {
    const auto shared = Drawing::loadShared(plan);
    // Jobs start in this order, so the slow kinds come first.
    planSounds(plan);
    planTiles(plan, *shared);
    planFigures(plan, *shared);
    planArt(plan, *shared);
    planCopies(plan);
}

}  // namespace bake
