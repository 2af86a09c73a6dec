/*
 * Turns a touch into press, drag, release and cancel calls on the subclass, and hands the finger
 * to a surrounding scroll view once it has wandered far enough. The claim picks the scroll view
 * for the whole touch. After the handover, moves and the end go to the view and no longer to the
 * control.
 */
#include "engine/ui/Control.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLayer.h"

namespace engine {
namespace {

// A finger that wanders less than this still means a tap.
constexpr float kDragThreshold = 16;

template <class T>
T* nearestAbove(const Node& node) {
    for (Node* above = node.parent(); above; above = above->parent()) {
        if (T* found = dynamic_cast<T*>(above)) return found;
    }
    return nullptr;
}

}  // namespace

// Starts at the parent, so the node's own enabled flag is not looked at.
bool isWithinReach(const Node& node) {
    for (const Node* above = node.parent(); above; above = above->parent()) {
        const auto* widget = dynamic_cast<const Widget*>(above);
        const auto* layer = dynamic_cast<const WidgetLayer*>(above);
        if ((widget && !widget->isEnabled()) || (layer && !layer->touchesEnabled())) return false;
    }
    return true;
}

Control::Control() {
    setClaimsTouches(true);
}

TouchClaim Control::claimTouch(const Touch& touch) {
    // press comes last because it may already change the control, as Menu does by selecting an
    // item.
    if (!isWithinReach(*this) || isClippedAt(touch.position) || !press(touch.position)) return TouchClaim::None;

    m_scrolling = false;
    // Cleared before the early return below, so a shared touch cannot scroll the view of an
    // earlier one.
    m_scrollView = nullptr;
    const auto* layer = nearestAbove<WidgetLayer>(*this);
    // A shared touch reaches the scroll view by itself.
    if (layer && !layer->swallowsTouches()) return TouchClaim::Share;

    if (auto* view = nearestAbove<ScrollView>(*this)) {
        view->stopGliding();
        m_scrollView = view;
    }
    return TouchClaim::Swallow;
}

void Control::touchMoved(const Touch& touch) {
    const Ref<ScrollView> view = m_scrollView.lock();
    if (!m_scrolling && view && view->canScroll() && touch.position.distanceTo(touch.start) > kDragThreshold) {
        m_scrolling = true;
        // Ends the press before the view takes over. The flag set above then keeps a second cancel
        // or a release from following, even if the view disappears during the touch.
        cancel();
        view->beginDrag();
    }
    if (!m_scrolling) {
        drag(touch.position);
    } else if (view) {
        view->touchMoved(touch);
    }
}

void Control::touchEnded(const Touch& touch) {
    // A control that was hidden or put out of reach while held gets a cancel instead.
    if (!m_scrolling && isShown() && isWithinReach(*this)) {
        release(touch.position);
    } else {
        touchCancelled(touch);
    }
}

void Control::touchCancelled(const Touch& touch) {
    if (!m_scrolling) {
        cancel();
    } else if (const Ref<ScrollView> view = m_scrollView.lock()) {
        view->touchEnded(touch);
    }
}

}  // namespace engine
