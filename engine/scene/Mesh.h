#pragma once

#include <vector>

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

// Loose triangles cut from one picture. Like a sprite, it has the picture's size and is anchored at its centre.
class Mesh : public Node {
public:
    struct Corner {
        // In the node's coordinates.
        Point position;
        // The place in the picture, in units from its bottom left. Places outside it are clamped to its edge.
        Point source;
    };

    Mesh();

    void setFrame(SpriteFrame* frame);
    // Three corners for each triangle.
    std::vector<Corner>& corners() { return m_corners; }

protected:
    void draw(Canvas& canvas, const Transform& toWindow, Rgba tint) override;

private:
    Ref<SpriteFrame> m_frame;
    std::vector<Corner> m_corners;
};

}  // namespace engine
