/*
 * Combines rectangles by their edges, and maps them through transforms and back.
 */
#include "engine/core/Geometry.h"

#include <algorithm>

namespace engine {

Rect Rect::united(const Rect& other) const {
    const Point corner{std::min(x, other.x), std::min(y, other.y)};
    return {corner, {std::max(right(), other.right()) - corner.x, std::max(top(), other.top()) - corner.y}};
}

Rect Rect::clippedTo(const Rect& other) const {
    const Point corner{std::max(x, other.x), std::max(y, other.y)};
    const Point far{std::min(right(), other.right()), std::min(top(), other.top())};
    // Rectangles apart give a negative difference: spans 0 to 2 and 5 to 6 give 2 - 5 = -3, which
    // becomes width 0.
    return {corner, {std::max(0.0f, far.x - corner.x), std::max(0.0f, far.y - corner.y)}};
}

Rect Transform::apply(const Rect& rect) const {
    const Point start = apply(rect.origin());
    const Point across = xAxis * rect.width;
    const Point up = yAxis * rect.height;
    // A side that points left or down moves the corner. A quarter turn anticlockwise takes a 4 by
    // 2 rectangle at the origin to x = -2, width 2, height 4.
    return {start.x + std::min(0.0f, across.x) + std::min(0.0f, up.x),
            start.y + std::min(0.0f, across.y) + std::min(0.0f, up.y), std::abs(across.x) + std::abs(up.x),
            std::abs(across.y) + std::abs(up.y)};
}

Transform Transform::inverse() const {
    constexpr float kOutOfReach = -1e9f;
    const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    if (!std::isnormal(determinant)) return {{}, {}, {kOutOfReach, kOutOfReach}};
    Transform result{Point{yAxis.y, -xAxis.y} / determinant, Point{-yAxis.x, xAxis.x} / determinant, {}};
    // Needs the inverted axes set first. It makes the inverse send the old origin back to zero.
    result.origin = -result.applyToOffset(origin);
    return result;
}

}  // namespace engine
