#pragma once

#include <string>

#include "engine/render/Texture.h"

namespace engine {

// One picture within a texture. A sheet leaves out a picture's clear border, so what the texture holds may fill only
// part of the frame's box.
class SpriteFrame : public Object {
public:
    // `pixels` counts from the texture's top left; `painted` is where they lie in a box of `size`, from its bottom
    // left.
    SpriteFrame(std::string name, Texture* texture, Rect pixels, Rect painted, Size size);
    // The whole of a texture, as large in units as its density makes it.
    explicit SpriteFrame(Texture* texture);

    // A frame for part of this one's box, given in units from its bottom left.
    Ref<SpriteFrame> cut(Rect part) const;

    const std::string& name() const { return m_name; }
    Texture* texture() const { return m_texture; }
    Size size() const { return m_size; }
    const Rect& painted() const { return m_painted; }
    bool isBlank() const { return m_painted.width <= 0 || m_painted.height <= 0; }
    // The texture coordinates of a place in the box, clamped to the painted part.
    Point textureCoordinates(Point place) const;

private:
    std::string m_name;
    Ref<Texture> m_texture;
    Rect m_pixels;
    Rect m_painted;
    Size m_size;
};

}  // namespace engine
