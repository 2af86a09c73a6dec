/*
 * Turns the images of a figure into numbered SVG groups, once, in the constructor, and then draws
 * a pose as references to those groups. paint and bounds both go through forEachShown, so the box
 * covers just the parts that are drawn. What paint returns shows nothing by itself: page has to
 * wrap it together with the definitions.
 */
#include "tools/bake/figure/PosePainter.h"

#include "tools/bake/core/Text.h"

using namespace engine;

namespace bake {
namespace {

// Stands in for the box of an image that has no size yet.
constexpr Rect kUnknownBox{-10, -10, 20, 20};

// The id picks the hue, so neighbours differ clearly: ids 0, 1 and 2 give 0, 67 and 134, and id 6
// wraps from 402 to 42.
std::string standIn(const Rect& box, int id) {
    constexpr int kHueStep = 67;
    return fmt::format(R"svg(<rect x="{}" y="{}" width="{}" height="{}" fill="hsl({},80%,65%)" fill-opacity=".4" )svg"
                       R"svg(stroke="#222"/>)svg",
                       box.x, box.y, box.width, box.height, id * kHueStep % 360);
}

// The filter states its region, because the default one crops a transformed image.
std::string tinted(const std::string& content, Rgb tint) {
    if (tint == kWhite) return content;
    // The filter's id is made from the colour, so parts with the same tint repeat an identical
    // filter and a reference finds the right one whichever it meets.
    return fmt::format(R"svg(<filter id="tint{0}-{1}-{2}" filterUnits="userSpaceOnUse" x="-2000" y="-2000" )svg"
                       R"svg(width="4000" height="4000" color-interpolation-filters="sRGB"><feColorMatrix )svg"
                       R"svg(values="{3} 0 0 0 0  0 {4} 0 0 0  0 0 {5} 0 0  0 0 0 1 0"/></filter>)svg"
                       R"svg(<g filter="url(#tint{0}-{1}-{2})">{6}</g>)svg",
                       tint.r, tint.g, tint.b, tint.r / 255.0, tint.g / 255.0, tint.b / 255.0, content);
}

}  // namespace

PosePainter::PosePainter(const Figure& figure, Problems& problems) : m_figure(figure) {
    for (const FigureImage& image : figure.images) {
        const Picture& picture = image.picture;
        if (picture.blank) continue;
        Part part{static_cast<int>(m_parts.size()), image.box.width > 0 ? image.box : kUnknownBox};
        std::string content = standIn(part.painted, part.id);
        if (!image.isMissing()) {
            const Image pixels = picture.render(figure.density, problems);
            const Box ink = pixels.inkBox();
            // Read from right to left: a pixel is scaled to the picture's units, moved back by the
            // bleed, then taken to the pivot. At density 2 and bleed 3, pixel 10 lies at 10 / 2 -
            // 3 = 2 in the picture.
            const Transform fromPixels =
                pivotToPicture(image.box).inverse() *
                Transform{{1 / figure.density, 0}, {0, 1 / figure.density}, {-picture.bleed, -picture.bleed}};
            // From here on the part's box is that of its ink, so bounds leaves out empty margins.
            part.painted = fromPixels.apply(Rect(ink.x, ink.y, ink.width, ink.height));
            content = fmt::format(R"(<image transform="{}" width="{}" height="{}" href="data:image/png;base64,{}"/>)",
                                  svgMatrix(fromPixels), pixels.width, pixels.height, toBase64(pixels.toPng()));
        }
        m_definitions += fmt::format(R"(<g id="part{}">{}</g>)", part.id, content);
        m_parts[picture.name] = part;
    }
}

// Calls `visit` with the part, its way into the drawing and its colour, back to front.
void PosePainter::forEachShown(const Pose& pose, const auto& visit) const {
    for (const int index : pose.drawOrder()) {
        const BonePose& bone = pose.bone(index);
        const auto part = m_parts.find(bone.display->name);
        const Transform place = bone.place(*bone.display);
        // Blank images were never given a part, so a bone that displays one is passed over here.
        if (part == m_parts.end() || isFlat(place) || bone.color.a == 0) continue;
        visit(part->second, m_figure.toDrawing() * place, bone.color);
    }
}

std::string PosePainter::paint(const Pose& pose) const {
    std::string svg;
    forEachShown(pose, [&](const Part& part, const Transform& toDrawing, Rgba color) {
        svg += tinted(fmt::format(R"(<use href="#part{}" transform="{}" opacity="{}"/>)", part.id, svgMatrix(toDrawing),
                                  color.a / 255.0),
                      color.rgb());
    });
    return svg;
}

std::optional<Rect> PosePainter::bounds(const Pose& pose) const {
    std::optional<Rect> all;
    forEachShown(pose, [&](const Part& part, const Transform& toDrawing, Rgba) {
        const Rect box = toDrawing.apply(part.painted);
        // The first box is united with itself; starting from an empty box would pull the origin
        // into the result.
        all = all.value_or(box).united(box);
    });
    return all;
}

std::string PosePainter::page(const std::string& body, const Rect& view, float zoom, const std::string& ground,
                              Problems& problems) const {
    Picture picture{.name = "the preview", .width = view.width, .height = view.height};
    // Rendering multiplies lengths by the zoom, so the font size is divided by it: at zoom 2 it is
    // 6.5 units, which again makes 13 pixels.
    picture.svg =
        fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="{0} {1} {2} {3}" font-family="Quicksand" )"
                    R"(font-weight="bold" font-size="{4}" fill="#fff"><defs>{5}</defs>)"
                    R"(<rect x="{0}" y="{1}" width="{2}" height="{3}" fill="{6}"/>{7}</svg>)",
                    view.x, view.y, view.width, view.height, 13 / zoom, m_definitions, ground, body);
    return picture.render(zoom, problems).toPng();
}

}  // namespace bake
