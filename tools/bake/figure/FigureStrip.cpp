/*
 * Lays out the movements of a figure as rows of small captioned pictures on one page. spreadOver()
 * chooses the frames, movementSvg() draws them in cells of equal size, and `bottom` runs through
 * all calls as the height used so far, which in the end is the page's height. The text lists the
 * images still to be drawn.
 */
#include <algorithm>

#include "tools/bake/figure/FigurePreview.h"
#include "tools/bake/figure/PosePainter.h"

using namespace engine;

namespace bake {
namespace {

constexpr float kPageWidth = 1600;
constexpr float kCaptionHeight = 18;
constexpr float kGap = 6;
constexpr float kLargestZoom = 2;
// A tall figure shrinks rather than make its cells taller than this many widths.
constexpr float kTallestCell = 1.6f;

std::vector<Moment> spreadOver(const MovementRecord& movement, int count) {
    // No more cells than frames, so none is shown twice.
    count = std::min(count, movement.duration);
    std::vector<Moment> moments;
    // Ten frames in four cells give 0, 3, 6 and 9. The max() keeps a single cell from dividing by
    // zero.
    for (int i = 0; i < count; ++i)
        moments.push_back({&movement, i * (movement.duration - 1) / std::max(count - 1, 1)});
    return moments;
}

// Adds the rows of one movement below `bottom`, and moves that on. All of its cells share one view.
std::string movementSvg(const Figure& figure, const PosePainter& painter, const std::vector<Moment>& moments,
                        int columns, float& bottom) {
    // The union over all moments, so the figure moves within its cells and does not jump with the
    // view. Moments without bounds are passed over.
    std::optional<Rect> shown;
    for (const Moment moment : moments) {
        if (const auto box = painter.bounds(moment.pose(*figure.armature))) shown = shown.value_or(*box).united(*box);
    }
    const Rect view = shown.value_or(Rect(0, 0, 1, 1));
    const float room = kPageWidth / columns - kGap;
    // The smallest limit wins. Eight columns leave 1600 / 8 - 6 = 194; a view of 97 by 400 could
    // be doubled by width, but 1.6 * 194 / 400 = 0.776 holds it back.
    const float zoom = std::min({room / view.width, kTallestCell * room / view.height, kLargestZoom});

    std::string svg;
    const float rowHeight = kCaptionHeight + view.height * zoom + kGap;
    for (int i = 0; i < std::ssize(moments); ++i) {
        // Moved on at the first cell of each row, so all cells of the row hang from the same
        // `bottom`.
        if (i % columns == 0) bottom += rowHeight;
        svg += fmt::format(R"svg(<g transform="translate({} {})"><text y="-4">{}</text>)svg"
                           R"svg(<g transform="scale({}) translate({} {})">{}</g></g>)svg",
                           i % columns * (room + kGap) + kGap / 2, bottom - rowHeight + kCaptionHeight,
                           Element{.text = moments[i].text()}.toXml(), zoom, -view.x, -view.y,
                           painter.paint(moments[i].pose(*figure.armature)));
    }
    return svg;
}

}  // namespace

FigurePreview figureStrip(const Figure& figure, const FigurePreviewOptions& options, Problems& problems) {
    const PosePainter painter(figure, problems);
    std::string body;
    float bottom = 0;
    for (const MovementRecord& movement : figure.armature->movements) {
        if (!options.movement.empty() && movement.name != options.movement) continue;
        // Fewer frames than columns make fewer, wider cells.
        body += movementSvg(figure, painter, spreadOver(movement, options.frames),
                            std::min(options.columns, options.frames), bottom);
    }
    if (body.empty()) {
        problems.add(0, "there is no movement \"{}\"", options.movement);
        return {};
    }
    std::string text;
    for (const FigureImage& image : figure.images) {
        if (image.isMissing()) text += fmt::format("Still to draw: \"{}\"\n", image.picture.name);
    }
    return {text, painter.page(body, {0, 0, kPageWidth, bottom}, 1, options.ground, problems)};
}

}  // namespace bake
