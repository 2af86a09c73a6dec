#pragma once

#include "tools/bake/figure/Figure.h"

// What an artist looks at while drawing a figure. Neither needs the drawing to be complete.
namespace bake {

struct FigurePreviewOptions {
    // The guide's pose, where it is not the drawing's own.
    std::string pose;
    // The strip's only movement, where it is not to show all.
    std::string movement;
    int frames = 8;
    int columns = 8;
    // The colour behind the figure, as SVG writes it.
    std::string ground = "#6f6790";
};

struct FigurePreview {
    std::string text;
    std::string png;
};

// Says and shows where each image's box and pivot lie, in the drawing's own coordinates.
FigurePreview figureGuide(const Figure& figure, const FigurePreviewOptions& options, Problems& problems);

// Shows evenly spaced frames of each movement, from its first to its last.
FigurePreview figureStrip(const Figure& figure, const FigurePreviewOptions& options, Problems& problems);

}  // namespace bake
