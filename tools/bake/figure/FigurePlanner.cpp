/*
 * Turns each figure drawing into sheet jobs: load the drawing, cut it, deal its images out to the
 * sheets that the armature names. A step that fails skips the later ones for that file, but its
 * problems still reach the plan.
 */
#include "tools/bake/figure/FigurePlanner.h"

#include <algorithm>

#include "tools/bake/art/Sheet.h"
#include "tools/bake/figure/Figure.h"

namespace bake {
namespace {

double areaOf(const FigureImage& image) {
    // Blank images take no share of a sheet.
    return image.picture.blank ? 0 : image.box.width * image.box.height;
}

// Each sheet takes a like share of the area. Neighbours in z stay together, so that a figure costs few draw calls.
std::vector<Sheet> dealOut(const Figure& figure) {
    std::vector<Sheet> sheets;
    for (const std::string& file : figure.armature->sheets) {
        sheets.push_back({.name = fs::path(file).stem(), .density = figure.density});
    }
    // Starting at 1 avoids a division by zero and keeps the share below 1, so the index stays
    // within the sheets.
    double total = 1;
    for (const FigureImage& image : figure.images) total += areaOf(image);
    double dealt = 0;
    for (const FigureImage& image : figure.images) {
        // The image's middle picks the sheet. Areas of 60, 30 and 9 make a total of 100; on two
        // sheets the middles 30, 75 and 94.5 give 0.6, 1.5 and 1.89, so sheets 0, 1 and 1.
        const auto index = static_cast<size_t>((dealt + areaOf(image) / 2) / total * sheets.size());
        if (!image.isMissing()) sheets[index].frames.push_back(image.picture);
        dealt += areaOf(image);
    }
    return sheets;
}

void planFigure(Plan& plan, const Drawing& drawing, const Figure& figure, Problems& problems) {
    // Also guards the front() below, which takes the drawing's extra pictures.
    if (figure.armature->sheets.empty()) return problems.add(0, "its armature names no sheet");
    for (const FigureImage& image : figure.images) {
        if (image.isMissing()) problems.add(0, "\"{}\" is shown but not drawn", image.picture.name);
    }
    std::vector<Sheet> sheets = dealOut(figure);
    for (Picture& extra : drawing.pictures(problems)) sheets.front().frames.push_back(std::move(extra));
    for (const Sheet& sheet : sheets) addSheetJobs(plan, problems.source(), sheet);
}

}  // namespace

void planFigures(Plan& plan, const Drawing& shared) {
    const ArmatureShelf shelf = loadArmatures(plan);
    for (const fs::path& file : plan.sources("figures", ".svg")) {
        Problems problems(file);
        const auto drawing = Drawing::load(shared, problems);
        const auto figure = drawing ? cutFigure(*drawing, shelf, problems) : std::nullopt;
        if (figure) planFigure(plan, *drawing, *figure, problems);
        plan.add(problems);
    }
}

}  // namespace bake
