#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// What nodes draw on. It drops what is off screen or wholly clear, and what a later opaque picture covers, and sends
// neighbours of one surface and blend to the renderer in one call. Its buffers are kept from frame to frame.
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
    // The renderer's, for what is rendered as fine as it is shown.
    float pixelsPerUnit() const { return m_pixelsPerUnit; }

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
    // A quad or a triangle. They are kept until the end of the frame, when it is known what lies over each.
    struct Piece {
        Texture* texture = nullptr;
        const void* surface = nullptr;
        Blend blend = Blend::Normal;
        std::optional<Rect> clip;
        int firstVertex = 0;
        int corners = 4;
        // The upright box around what it covers in the window, within its clip, and the area that it covers there.
        Rect box;
        float area = 0;
        // A quad that stands upright can be cut up without a change that shows: a pixel may differ by one level of 255,
        // where a texture place rounds the other way. This is its whole shape, clip or not.
        bool isUpright = false;
        Rect shape;
        // Whole pixels that it paints over completely, or an empty rectangle.
        Rect hides;
        // Whether later pieces hide all of it; or else, for a fill, whole pixels of it that they hide and that it
        // leaves out.
        bool isHidden = false;
        Rect hidden;
    };

    void addQuad(Texture* texture, Blend blend, const Rect& place, const Transform& toWindow, Point lowUv, Point highUv,
                 Rgba tint);
    void addPiece(Texture* texture, Blend blend, int corners, const Rect& box, float area);
    Rect hiddenBy(Texture& texture, const Rect& place, const Transform& toWindow, Point lowUv, Point highUv) const;
    void leaveOutWhatIsHidden();
    void send(const Piece& piece);
    void sendPart(const Piece& piece, const Rect& part);
    void batch(const Piece& piece, std::size_t firstVertex);
    void flush();
    Vertex vertex(Point inWindow, Rgba premultiplied, Point uv) const;

    Renderer* m_renderer = nullptr;
    float m_pixelsPerUnit = 1;
    // The whole window, then the clips within it.
    std::vector<Rect> m_views;
    Texture* m_texture = nullptr;
    Storage m_storage;
    std::vector<Vertex> m_vertices;
    std::vector<Piece> m_pieces;
    std::vector<Rect> m_covers;
    // What goes out in the next call.
    const Piece* m_batched = nullptr;
    std::vector<Vertex> m_batchVertices;
    std::vector<int> m_batchIndices;
    Figures m_figures;
};

}  // namespace engine
