#pragma once

#include "tools/bake/figure/Figure.h"

namespace bake {

// Writes SVG that shows poses of a figure, put together from its cut images as the game would do it.
// An image that is still to be drawn shows as its box.
class PosePainter {
public:
    PosePainter(const Figure& figure, Problems& problems);

    // In the drawing's coordinates.
    std::string paint(const engine::Pose& pose) const;
    // The box around all that `paint` shows; nothing when it shows nothing.
    std::optional<engine::Rect> bounds(const engine::Pose& pose) const;

    // A PNG of `body`, which may hold what `paint` gave. Text is white by default.
    std::string page(const std::string& body, const engine::Rect& view, float zoom, const std::string& ground,
                     Problems& problems) const;

private:
    struct Part {
        int id = 0;
        // Around the pivot.
        engine::Rect painted;
    };

    void forEachShown(const engine::Pose& pose, const auto& visit) const;

    const Figure& m_figure;
    std::map<std::string, Part> m_parts;
    std::string m_definitions;
};

}  // namespace bake
