/*
 * Lays marks along the node's way and draws them, oldest first, as a ribbon of triangles.
 * setPosition stores only the head and leaves Node's own position alone, which keeps the marks in
 * the parent's coordinates. Each update ages the marks, drops the faded ones and adds one if the
 * head is far enough from the last.
 */
#include "engine/scene/MotionStreak.h"

#include <algorithm>

#include "engine/render/Canvas.h"
#include "engine/render/FrameCache.h"

namespace engine {

Ref<MotionStreak> MotionStreak::create(float fadeSeconds, float shortestSegment, float width, Rgb color,
                                       std::string_view file) {
    auto streak = make<MotionStreak>();
    streak->m_frame = frames().fromFile(file);
    streak->m_fadeSeconds = fadeSeconds;
    streak->m_shortestSegment = shortestSegment;
    streak->m_width = width;
    streak->setColor(color);
    streak->startUpdates();
    return streak;
}

void MotionStreak::setPosition(Point position) {
    m_head = position;
    m_placed = true;
}

void MotionStreak::update(float seconds) {
    // With a fade of 0.5 seconds, a tick of 1/60 takes 1/30 off, so a mark lasts about 30 ticks.
    for (Mark& mark : m_trail) mark.life -= seconds / m_fadeSeconds;
    std::erase_if(m_trail, [](const Mark& mark) { return mark.life <= 0; });
    if (m_placed && (m_trail.empty() || m_trail.back().position.distanceTo(m_head) >= m_shortestSegment)) {
        m_trail.push_back({m_head, 1});
    }
}

void MotionStreak::draw(Canvas& canvas, const Transform& toWindow, Rgba tint) {
    // Also keeps `last` above zero for the division below.
    if (m_trail.size() < 2) return;
    const std::size_t last = m_trail.size() - 1;
    // `side` is 0 for the ribbon's left edge and 1 for its right.
    const auto corner = [&](std::size_t i, float side) {
        // The direction runs from the mark before to the mark after; at either end the mark itself
        // stands in for the missing one.
        const Point along = (m_trail[std::min(i + 1, last)].position - m_trail[i == 0 ? 0 : i - 1].position).unit();
        // For a trail going straight up, `along` is (0, 1) and this vector (1, 0), so at width 10
        // side 0 lies 5 to the left.
        const Point place = m_trail[i].position + Point(along.y, -along.x) * ((side - 0.5f) * m_width);
        const Point inFrame{side * m_frame->size().width, m_frame->size().height * i / last};
        const auto alpha = static_cast<std::uint8_t>(m_trail[i].life * static_cast<float>(tint.a));
        return Canvas::Corner{toWindow.apply(place), inFrame, withAlpha(tint.rgb(), alpha)};
    };
    for (std::size_t i = 0; i < last; ++i) {
        // Each pair of neighbouring marks spans a four-cornered piece, cut in two along the same
        // diagonal.
        canvas.drawTriangle(*m_frame, {corner(i, 0), corner(i, 1), corner(i + 1, 0)});
        canvas.drawTriangle(*m_frame, {corner(i, 1), corner(i + 1, 1), corner(i + 1, 0)});
    }
}

}  // namespace engine
