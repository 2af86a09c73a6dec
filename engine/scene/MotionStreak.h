#pragma once

#include <string_view>
#include <vector>

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

// A fading ribbon through the places that the node has been given. The trail stays behind, in the parent's
// coordinates. The picture's width lies across the ribbon and its top is at the head.
class MotionStreak : public Node {
public:
    static Ref<MotionStreak> create(float fadeSeconds, float shortestSegment, float width, Rgb color,
                                    std::string_view file);

    void setPosition(Point position) override;
    Point position() const override { return m_head; }
    // Forgets the trail.
    void reset() { m_trail.clear(); }
    void update(float seconds) override;

protected:
    void draw(Canvas& canvas, const Transform& toWindow, Rgba tint) override;

private:
    struct Mark {
        Point position;
        // From 1 when it is laid to 0 when it has faded.
        float life;
    };

    Ref<SpriteFrame> m_frame;
    std::vector<Mark> m_trail;
    Point m_head;
    bool m_placed = false;
    float m_fadeSeconds = 0;
    float m_shortestSegment = 0;
    float m_width = 0;
};

}  // namespace engine
