/*
 * Describes one pose of a figure in words and draws it with a grid, boxes and pivots on top.
 * shownEntries() turns the pose's bones into entries that carry an image into the drawing's
 * coordinates, and the same entries then feed the text, the extent of the view and the outlines.
 * Images that the pose does not show at their own spot are listed after them, from the spots that
 * the cutting found.
 */
#include <algorithm>
#include <array>

#include "tools/bake/figure/FigurePreview.h"
#include "tools/bake/figure/PosePainter.h"

using namespace engine;

namespace bake {
namespace {

constexpr float kPageSide = 1000;
constexpr float kPageMargin = 40;

// One image on one bone.
struct Entry {
    const FigureImage* image = nullptr;
    int bone = kNoBone;
    // From coordinates around the image's pivot to the drawing's, so its origin is where the pivot
    // lies.
    Transform toDrawing;
    std::string remark;

    // Clockwise from the image's top left.
    std::array<Point, 4> corners() const {
        // The box is in the armature's units with y upwards, so top() is its upper edge and y its
        // lower one.
        const Rect& box = image->box;
        return {toDrawing.apply(Point(box.x, box.top())), toDrawing.apply(Point(box.right(), box.top())),
                toDrawing.apply(Point(box.right(), box.y)), toDrawing.apply(box.origin())};
    }
};

std::string pointText(Point point) {
    return fmt::format("{},{}", std::lround(point.x), std::lround(point.y));
}

std::string rectText(const Rect& rect) {
    return fmt::format("x {}..{} y {}..{}", std::lround(rect.x), std::lround(rect.right()), std::lround(rect.y),
                       std::lround(rect.top()));
}

std::string cornersText(const Entry& entry) {
    std::string text;
    // Each corner follows a blank as "x,y". That reads well in the guide's text and is also the
    // form of an SVG polygon's points.
    for (const Point corner : entry.corners()) text += " " + pointText(corner);
    return text;
}

std::string boxText(const Entry& entry) {
    // In degrees. Below this, the image counts as upright.
    constexpr float kLeastTurn = 1.5f;
    const Rect& box = entry.image->box;
    if (box.width <= 0) return "no size: give one";
    const Transform& place = entry.toDrawing;
    // An upright image's y axis points to negative y in the drawing, hence the minus. An axis of
    // (0.5, -0.87) leans to the right and gives about 30, so clockwise turns are positive.
    const float turn = toDegrees(std::atan2(place.yAxis.x, -place.yAxis.y));
    // Taking the size of x alone keeps an image mirrored left to right from looking like one
    // turned by 180 degrees.
    const float slant = toDegrees(std::atan2(place.xAxis.y, std::abs(place.xAxis.x)));
    // The drawing's y points down, which is one mirroring already.
    const std::string mirrored = areaFactor(place) > 0 ? " mirrored" : "";
    // Both axes must be level, since a skewed image can have one upright and the other not. Only
    // then do plain ranges describe the box.
    if (std::abs(turn) < kLeastTurn && std::abs(slant) < kLeastTurn) return rectText(place.apply(box)) + mirrored;
    return fmt::format("corners{} ({:.0f} x {:.0f} turned {:.0f}{})", cornersText(entry),
                       box.width * place.xAxis.length(), box.height * place.yAxis.length(), turn, mirrored);
}

std::string entryText(const Figure& figure, const Entry& entry) {
    const BoneRecord& bone = figure.armature->bones[entry.bone];
    return fmt::format("z{} \"{}\" on {}: pivot {} {}{}\n", bone.z, entry.image->picture.name, bone.name,
                       pointText(entry.toDrawing.origin), boxText(entry), entry.remark);
}

std::vector<Entry> shownEntries(const Figure& figure, const Pose& pose) {
    std::vector<Entry> entries;
    for (const int index : pose.drawOrder()) {
        const BonePose& bone = pose.bone(index);
        const FigureImage* image = figure.findImage(bone.display->name);
        const Transform place = bone.place(*bone.display);
        // Missing images are kept, for their boxes are what the artist needs to know. Blank ones
        // and those squeezed flat have nothing to draw.
        if (!image || image->picture.blank || isFlat(place)) continue;
        Entry entry{image, index, figure.toDrawing() * place};
        if (bone.color.a < 255) entry.remark += fmt::format(" alpha {}", bone.color.a);
        // An image is cut from one group at one spot. If another bone shows it too, the remark
        // names the bone on which to draw it.
        if (image->spot && image->spot->bone != index) {
            entry.remark += " (a copy: draw it on " + figure.armature->bones[image->spot->bone].name + ")";
        }
        entries.push_back(entry);
    }
    return entries;
}

std::string otherImagesText(const Figure& figure, const std::vector<Entry>& shown, Moment moment) {
    std::string others;
    std::string blanks;
    for (const FigureImage& image : figure.images) {
        if (image.picture.blank) blanks += fmt::format(" \"{}\"", image.picture.name);
        // Blank images get only a name in the last line, and images without a spot have no place
        // to describe.
        if (image.picture.blank || !image.spot) continue;
        const Spot& spot = *image.spot;
        const auto isThisSpot = [&](const Entry& entry) { return entry.image == &image && entry.bone == spot.bone; };
        // Being visible is not enough to be left out: the image must be shown on its spot's bone
        // and its spot must belong to this very pose. A copy on another bone therefore still gets
        // a line here with the place to draw it.
        if (spot.moment == moment && std::ranges::any_of(shown, isThisSpot)) continue;
        const std::string remark = spot.moment == moment ? "" : fmt::format(" in pose \"{}\"", spot.moment.text());
        others += entryText(figure, {&image, spot.bone, figure.toDrawing() * spot.place, remark});
    }
    return (others.empty() ? "" : "Shown at other times, and cut from:\n" + others) +
           (blanks.empty() ? "" : "Blank unless drawn:" + blanks + "\n");
}

// The game scales and anchors a figure by this box.
std::string contentBoxText(const Figure& figure) {
    // Measured in the first movement at the armature's own frame, whatever pose the guide shows.
    const Pose pose = Moment{&figure.armature->movements.front(), figure.armature->measuredAt}.pose(*figure.armature);
    const Rect box = pose.boxAround([&](int bone) {
        const FigureImage* image = figure.findImage(pose.bone(bone).display->name);
        return image ? image->box : Rect{};
    });
    if (box.width <= 0 || box.height <= 0) return "Content box: empty, so 0,0 stands at the node's position\n";
    return fmt::format("Content box: {}, centre {} ({:.0f} x {:.0f} in the armature's units)\n",
                       rectText(figure.toDrawing().apply(box)), pointText(figure.toDrawing().apply(box.centre())),
                       box.width, box.height);
}

std::string gridSvg(const Rect& view, float zoom) {
    constexpr float kLeastGap = 45;
    int step = 10;
    // Widens the step until lines are far enough apart on the page. At zoom 2, 10 and 20 give gaps
    // of 20 and 40, both below 45, and 50 gives 100, so it stays at 50. It goes no further than
    // 500.
    for (const int wider : {20, 50, 100, 200, 500}) step = step * zoom < kLeastGap ? wider : step;
    std::string svg;
    // Widths and offsets are divided by the zoom, so they look the same on the page at every
    // scale.
    const auto addLine = [&](int value, Point from, Point to) {
        svg += fmt::format(R"(<path d="M{} {}L{} {}" stroke="#fff" opacity="{}" stroke-width="{}"/>)"
                           R"(<text x="{}" y="{}">{}</text>)",
                           from.x, from.y, to.x, to.y, value == 0 ? 0.7 : 0.2, 1 / zoom, from.x + 2 / zoom,
                           from.y + 13 / zoom, value);
    };
    // Starts at the first multiple of the step inside the view: from -130 with a step of 50,
    // ceil(-2.6) * 50 = -100. The view is in the drawing's coordinates, where y is the upper edge
    // and top() the lower.
    for (int x = std::ceil(view.x / step) * step; x < view.right(); x += step) addLine(x, {x, view.y}, {x, view.top()});
    for (int y = std::ceil(view.y / step) * step; y < view.top(); y += step) addLine(y, {view.x, y}, {view.right(), y});
    return svg;
}

std::string entrySvg(const Entry& entry, float zoom) {
    const Point pivot = entry.toDrawing.origin;
    // paint-order lays the black stroke under the fill, so it rims the letters instead of covering
    // them.
    return fmt::format(R"(<polygon points="{0}" fill="none" stroke="#0ff" opacity=".7" stroke-width="{1}"/>)"
                       R"(<g stroke="#000" stroke-width="{2}" paint-order="stroke"><circle cx="{3}" cy="{4}" r="{2}" )"
                       R"(fill="#f33"/><text x="{3}" y="{4}" dx="{5}">{6}</text></g>)",
                       cornersText(entry), 1 / zoom, 3 / zoom, pivot.x, pivot.y, 6 / zoom,
                       Element{.text = entry.image->picture.name}.toXml());
}

}  // namespace

FigurePreview figureGuide(const Figure& figure, const FigurePreviewOptions& options, Problems& problems) {
    const auto moment = options.pose.empty() ? figure.moment : parseMoment(*figure.armature, options.pose);
    if (!moment) {
        problems.add(0, "\"{}\" is not a movement's name and one of its frames", options.pose);
        return {};
    }
    const Pose pose = moment->pose(*figure.armature);
    const std::vector<Entry> entries = shownEntries(figure, pose);
    const PosePainter painter(figure, problems);

    std::string text = fmt::format("{} in pose \"{}\", back to front:\n", figure.armature->name, moment->text());
    // The small box stands in when the painter has no bounds to give, and keeps the zoom's
    // division away from zero.
    Rect view = painter.bounds(pose).value_or(Rect(0, 0, 1, 1));
    for (const Entry& entry : entries) {
        text += entryText(figure, entry);
        // The painter's bounds need not cover images that are still to be drawn, so each entry's
        // box widens the view too.
        view = view.united(entry.toDrawing.apply(entry.image->box));
    }
    text += otherImagesText(figure, entries, *moment) + contentBoxText(figure);

    // The margin is added after the zoom is known, so the view must be complete by now. A longer
    // side of 460 gives 920 / 460 = 2 and a margin of 20 units, and (460 + 40) * 2 fills the 1000.
    const float zoom = (kPageSide - 2 * kPageMargin) / std::max(view.width, view.height);
    const float margin = kPageMargin / zoom;
    view = {view.x - margin, view.y - margin, view.width + 2 * margin, view.height + 2 * margin};
    // Later parts cover earlier ones, so the grid and then the outlines and names lie above the
    // figure.
    std::string body = painter.paint(pose) + gridSvg(view, zoom);
    for (const Entry& entry : entries) body += entrySvg(entry, zoom);
    return {text, painter.page(body, view, zoom, options.ground, problems)};
}

}  // namespace bake
