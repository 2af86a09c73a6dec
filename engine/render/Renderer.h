#pragma once

#include <memory>
#include <optional>
#include <span>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace engine {

struct Vertex {
    // In window coordinates, but with y pointing down.
    Point position;
    // Premultiplied.
    Rgba color;
    Point textureCoordinates;
};

// Where a renderer keeps a texture's pixels. Textures that share a surface can be drawn in one call.
struct Storage {
    const void* surface = nullptr;
    // The texture's part of the surface, in texture coordinates.
    Rect part{0, 0, 1, 1};
};

// Triangles that go out in one call.
struct DrawCall {
    // Any of the textures on the surface that the vertices point into. Null for plain colour.
    Texture* texture = nullptr;
    Blend blend = Blend::Normal;
    // In window coordinates.
    std::optional<Rect> clip;
    std::span<const Vertex> vertices;
    std::span<const int> indices;
};

// The seam to whatever puts pixels on a screen. Without a renderer the game runs undrawn.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual std::unique_ptr<DeviceTexture> upload(const Image& image) = 0;
    virtual Storage storageOf(Texture& texture) { return {&texture}; }
    // Clears the picture to black.
    virtual void beginFrame() = 0;
    // How many of the display's pixels, across, a unit of the window covers just now.
    virtual float pixelsPerUnit() const { return 1; }
    virtual void draw(const DrawCall& call) = 0;
};

// The renderer must stay alive until another, or none, is set.
void setRenderer(Renderer* renderer);
Renderer* renderer();

}  // namespace engine
