#pragma once

#include "tools/bake/art/Drawing.h"
#include "tools/bake/figure/ArmatureShelf.h"
#include "tools/bake/figure/Moment.h"

namespace bake {

// One image of a figure, cut out of its drawing.
struct FigureImage {
    // The frame for the sheet. Its document is empty while the image is still to be drawn.
    Picture picture;
    // Around the pivot, in the armature's units.
    engine::Rect box;
    // Nothing for an image that is never shown.
    std::optional<Spot> spot;
    int z = 0;

    bool isMissing() const { return picture.svg.empty(); }
};

// The drawing of an armature, cut into its images. docs/armatures.md describes the source.
struct Figure {
    const engine::ArmatureRecord* armature = nullptr;
    // The pose that the drawing shows.
    Moment moment;
    // The drawing's units to one of the armature's.
    float shownAt = 1;
    // Pixels to one of the armature's units.
    double density = 1;
    // One for each name that the displays use, back to front.
    std::vector<FigureImage> images;

    // The drawing's y points down, the armature's up; they share their origin.
    engine::Transform toDrawing() const { return {{shownAt, 0}, {0, -shownAt}, {}}; }
    const FigureImage* findImage(std::string_view name) const;
};

// Nothing when the root's attributes are wrong. Problems with single images leave those images missing.
std::optional<Figure> cutFigure(const Drawing& drawing, const ArmatureShelf& shelf, Problems& problems);

// From coordinates around an image's pivot to those of its picture, which start at the box's top left and run down.
engine::Transform pivotToPicture(const engine::Rect& box);

// A value for an SVG `transform` attribute.
std::string svgMatrix(const engine::Transform& transform);

}  // namespace bake
