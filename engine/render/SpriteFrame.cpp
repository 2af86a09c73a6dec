/*
 * Maps places in a frame's box, whose y points up, to texture coordinates, whose y points down;
 * cut builds a smaller frame by mapping two corners of what it keeps.
 */
#include "engine/render/SpriteFrame.h"

#include <algorithm>

namespace engine {

SpriteFrame::SpriteFrame(std::string name, Texture* texture, Rect pixels, Rect painted, Size size)
    : m_name(std::move(name)), m_texture(texture), m_pixels(pixels), m_painted(painted), m_size(size) {}

SpriteFrame::SpriteFrame(Texture* texture)
    : SpriteFrame(texture->name(), texture, Rect({}, texture->size()), Rect({}, texture->sizeInUnits()),
                  texture->sizeInUnits()) {}

Ref<SpriteFrame> SpriteFrame::cut(Rect part) const {
    const Rect kept = m_painted.clippedTo(part);
    const Point low = textureCoordinates(kept.origin());
    const Point high = textureCoordinates({kept.right(), kept.top()});
    const Size whole = m_texture->size();
    // The point low is the bottom left corner and so has the larger y. If 20 x 20 pixels fill a 10
    // x 10 box, cutting its lower left 5 x 5 gives the 10 x 10 pixels that start at 0, 10.
    const Rect pixels{low.x * whole.width, high.y * whole.height, (high.x - low.x) * whole.width,
                      (low.y - high.y) * whole.height};
    return make<SpriteFrame>(m_name, m_texture, pixels, Rect(kept.origin() - part.origin(), kept.size()), part.size());
}

Point SpriteFrame::textureCoordinates(Point place) const {
    // A blank frame could divide by zero below.
    if (isBlank()) return {};
    const float across = std::clamp((place.x - m_painted.x) / m_painted.width, 0.0f, 1.0f);
    const float down = std::clamp((m_painted.top() - place.y) / m_painted.height, 0.0f, 1.0f);
    return {(m_pixels.x + across * m_pixels.width) / m_texture->size().width,
            (m_pixels.y + down * m_pixels.height) / m_texture->size().height};
}

}  // namespace engine
