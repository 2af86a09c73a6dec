#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/render/Image.h"

namespace engine {

enum class Blend { Normal, Add };

// A renderer's own copy of a texture.
class DeviceTexture {
public:
    virtual ~DeviceTexture() = default;
};

// A picture to draw with. Its pixels are produced and handed to the renderer when they are first needed, so a game
// that is not drawn never decodes any.
class Texture : public Object {
public:
    // `density` is how many of its pixels make a unit: a picture made for dense displays has more than one.
    Texture(std::string name, Size size, std::function<Image()> producePixels, float density = 1);
    Texture(std::string name, Image image);

    // The name that it is cached under.
    const std::string& name() const { return m_name; }
    // In pixels.
    Size size() const { return m_size; }
    float density() const { return m_density; }
    // What the whole picture measures in the game.
    Size sizeInUnits() const { return m_size * (1 / m_density); }

    // The current renderer's copy, made now if need be. Null when there is no renderer.
    DeviceTexture* onDevice();
    // Where the pixels that the renderer has are opaque through and through, in texture coordinates from the top
    // left (the whole texture spans 0 to 1); empty when that is not known.
    const Rect& opaquePart() const { return m_opaquePart; }

private:
    std::string m_name;
    Size m_size;
    float m_density = 1;
    std::function<Image()> m_producePixels;
    std::unique_ptr<DeviceTexture> m_onDevice;
    Rect m_opaquePart;
};

}  // namespace engine
