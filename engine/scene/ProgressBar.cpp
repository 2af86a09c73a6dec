/*
 * Draws a sprite cropped to its filled share, and builds the action that moves that share over
 * time.
 */
#include "engine/scene/ProgressBar.h"

#include <algorithm>

#include "engine/actions/StepOf.h"
#include "engine/render/Canvas.h"

namespace engine {

Ref<ProgressBar> ProgressBar::create(std::string_view file) {
    auto bar = make<ProgressBar>();
    bar->setFile(file);
    return bar;
}

void ProgressBar::setPercent(float percent) {
    // NaN fails the comparison and so becomes 0.
    m_percent = percent > 0 ? std::min(percent, 100.0f) : 0;
}

void ProgressBar::draw(Canvas& canvas, const Transform& toWindow, Rgba tint) {
    // Source and target are the same rectangle, so the picture is cropped, not squeezed: 25 % of a
    // 200 by 20 picture shows its left 50 by 20.
    const Rect filled{0, 0, contentSize().width * m_percent / 100, contentSize().height};
    canvas.drawPart(*frame(), filled, filled, toWindow, tint);
}

Action fillTo(float seconds, float percent) {
    return change(
        seconds, [](Node& node) { return dynamic_cast<ProgressBar&>(node).percent(); },
        [percent](Node& node, float from, float t) {
            static_cast<ProgressBar&>(node).setPercent(between(from, percent, t));
        });
}

}  // namespace engine
