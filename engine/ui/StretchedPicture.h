#pragma once

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

// How a picture fills a box of another size.
struct Stretch {
    // The width of the left and right borders and the height of the top and bottom ones, which keep their size.
    Size border;
    // The band between the top and bottom borders is repeated a whole number of times instead of being drawn out.
    bool repeats = false;
};

// A picture that fills its content box, anchored at the bottom left.
class StretchedPicture : public Node {
public:
    void setFrame(SpriteFrame* frame) { m_frame = frame; }
    const SpriteFrame* frame() const { return m_frame; }
    void setStretch(Stretch stretch) { m_stretch = stretch; }

protected:
    void draw(Canvas& canvas, const Transform& toWindow, Rgba tint) override;

private:
    Ref<SpriteFrame> m_frame;
    Stretch m_stretch;
};

}  // namespace engine
