#pragma once

#include <array>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// What nodes draw on. It drops what is off screen or wholly clear, and sends neighbours of one surface and blend to
// the renderer in one call. Its buffers are kept from frame to frame.
class Canvas {
public:
    // A corner of a triangle: a place in window coordinates, a place in a frame's box, and a tint.
    struct Corner {
        Point inWindow;
        Point inFrame;
        Rgba tint;
    };

    struct Figures {
        int drawCalls = 0;
        // The area drawn within the window, as a multiple of the window's.
        float overdraw = 0;
    };

    void begin(Renderer& renderer, Size window);
    // Sends what is still waiting, and answers the frame's figures.
    Figures end();

    // Draws a frame whose box has its bottom left at the transform's origin.
    void drawFrame(const SpriteFrame& frame, const Transform& toWindow, Rgba tint, Blend blend = Blend::Normal);
    // Draws `part` of the frame's box, stretched over `place`.
    void drawPart(const SpriteFrame& frame, const Rect& part, const Rect& place, const Transform& toWindow, Rgba tint,
                  Blend blend = Blend::Normal);
    void drawTriangle(const SpriteFrame& frame, const std::array<Corner, 3>& corners);
    void fill(const Rect& place, const Transform& toWindow, Rgba color);

    // Until the matching pop, nothing is drawn outside the rectangle, given in window coordinates.
    void pushClip(const Rect& inWindow);
    void popClip();

private:
    void addQuad(Texture* texture, Blend blend, const Rect& place, const Transform& toWindow, Point lowUv, Point highUv,
                 Rgba tint);
    void select(Texture* texture, Blend blend);
    void flush();
    Vertex vertex(Point inWindow, Rgba premultiplied, Point uv) const;

    Renderer* m_renderer = nullptr;
    // The whole window, then the clips within it.
    std::vector<Rect> m_views;
    Texture* m_texture = nullptr;
    Storage m_storage;
    Blend m_blend = Blend::Normal;
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
    Figures m_figures;
};

}  // namespace engine
