#pragma once

#include "engine/scene/Node.h"

namespace engine {

class ScrollView;

enum class ScrollDirection { Horizontal, Vertical };

class ScrollDelegate {
public:
    virtual void scrollViewDidScroll(ScrollView* view) = 0;

protected:
    ~ScrollDelegate() = default;
};

// A clipped window, anchored at its bottom left, onto a larger container. It is dragged with inertia and follows the
// mouse wheel. The layers still see the touches that it takes.
class ScrollView : public Node {
public:
    static Ref<ScrollView> create(Size viewSize, Node* container, ScrollDirection direction);

    ScrollView(Size viewSize, Node* container, ScrollDirection direction);

    // What scrolls. Its size sets the range; one smaller than the view stays at the top or the left.
    Node* container() const { return m_container; }
    ScrollDirection direction() const { return m_direction; }
    // The delegate is not owned.
    void setDelegate(ScrollDelegate* delegate) { m_delegate = delegate; }
    // Whether it can be pulled beyond its ends and springs back. It starts off.
    void setBounces(bool bounces) { m_bounces = bounces; }

    bool isTouchEnabled() const { return m_touchEnabled; }
    // Switching touches off also ends a drag or a glide.
    void setTouchEnabled(bool enabled);

    // The container's position. Setting it keeps to the range and tells the delegate at once.
    Point offset() const { return m_container->position(); }
    void setOffset(Point offset);
    // Scrolls there by an action on the container.
    void animateOffset(Point target, float seconds);

    bool isGliding() const;
    void stopGliding();
    // Whether a drag would move it.
    bool canScroll() const;
    // Lets `touchMoved` and `touchEnded` drag the view, for a touch that began on something inside it.
    void beginDrag();

    TouchClaim claimTouch(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override { touchEnded(touch); }
    bool wheelTurned(Point inWindow, float notches) override;

protected:
    // Tells the delegate.
    virtual void offsetChanged();
    // The part of a point that lies in the scrolling direction.
    float along(Point point) const { return m_direction == ScrollDirection::Horizontal ? point.x : point.y; }

private:
    bool listensAt(Point inWindow) const;
    float clamped(float place) const;
    void scrollTo(float place);
    void startGliding();
    void glide();

    Ref<Node> m_container;
    ScrollDirection m_direction;
    ScrollDelegate* m_delegate = nullptr;
    bool m_bounces = false;
    bool m_touchEnabled = true;
    bool m_dragging = false;
    // Both in units a tick.
    float m_draggedThisTick = 0;
    float m_speed = 0;
};

}  // namespace engine
