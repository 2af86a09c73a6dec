/*
 * Draws the listed corners as textured triangles, mapping each position to the window and giving
 * each corner the same tint.
 */
#include "engine/scene/Mesh.h"

#include "engine/render/Canvas.h"

namespace engine {

Mesh::Mesh() {
    Node::setAnchor(kAnchorCentre);
}

void Mesh::setFrame(SpriteFrame* frame) {
    m_frame = frame;
    setContentSize(frame ? frame->size() : Size{});
}

void Mesh::draw(Canvas& canvas, const Transform& toWindow, Rgba tint) {
    if (!m_frame) return;
    const auto corner = [&](std::size_t i) {
        return Canvas::Corner{toWindow.apply(m_corners[i].position), m_corners[i].source, tint};
    };
    // An incomplete triple at the end is left out: 7 corners make two triangles.
    for (std::size_t i = 0; i + 2 < m_corners.size(); i += 3) {
        canvas.drawTriangle(*m_frame, {corner(i), corner(i + 1), corner(i + 2)});
    }
}

}  // namespace engine
