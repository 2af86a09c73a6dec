#pragma once

#include "engine/scene/Node.h"

namespace engine {

class ScrollView;

// Whether the widgets and widget layers above a node let touches through to it.
bool isWithinReach(const Node& node);

// Something that is pressed and released: the base of menus and widgets. Inside a scroll view, a press that turns into
// a drag is cancelled and scrolls the view instead. All places are in window coordinates.
class Control : public Node {
public:
    Control();

    TouchClaim claimTouch(const Touch& touch) final;
    void touchMoved(const Touch& touch) final;
    void touchEnded(const Touch& touch) final;
    void touchCancelled(const Touch& touch) final;

protected:
    // Answers whether the touch is for this control. If so, it ends in exactly one `release` or `cancel`.
    virtual bool press(Point location) = 0;
    virtual void drag(Point location) = 0;
    virtual void release(Point location) = 0;
    virtual void cancel() = 0;

private:
    Weak<ScrollView> m_scrollView;
    bool m_scrolling = false;
};

}  // namespace engine
