/*
 * Moves a container along one axis of a clipped view, by finger, wheel, glide or timed action.
 * During a drag a timer measures the speed tick by tick; after it a second timer lets that speed
 * run down and pulls an overshoot back. All of these move the container through scrollTo, which
 * also tells the delegate. A drag, a new offset or an animation first stops whatever was scrolling
 * before.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/core/Heap.h"
#include "engine/ui/Control.h"

namespace engine {
namespace {

constexpr std::string_view kDragTimer = "drag";
constexpr std::string_view kGlideTimer = "glide";
// Tags the scroll action, so that stopping it leaves the container's other actions running.
constexpr int kScrollAction = 0x5c01;

// The shares are for one tick.
constexpr float kSpeedSmoothing = 0.4f;
constexpr float kSpeedKept = 0.94f;
constexpr float kSpeedKeptBeyondEnd = 0.5f;
constexpr float kSpringBack = 0.2f;
constexpr float kRestingSpeed = 0.3f;
constexpr float kGiveBeyondEnd = 0.4f;
// How far one notch of the wheel scrolls, as a share of the view.
constexpr float kWheelStep = 0.16f;

}  // namespace

Ref<ScrollView> ScrollView::create(Size viewSize, Node* container, ScrollDirection direction) {
    return make<ScrollView>(viewSize, container, direction);
}

ScrollView::ScrollView(Size viewSize, Node* container, ScrollDirection direction)
    : m_container(container), m_direction(direction) {
    setContentSize(viewSize);
    setClipsChildren(true);
    setClaimsTouches(true);
    addChild(container);
}

void ScrollView::setTouchEnabled(bool enabled) {
    m_touchEnabled = enabled;
    if (enabled) return;
    m_dragging = false;
    timers().cancel(kDragTimer);
    m_speed = 0;
    // With no speed left this just springs back a view that was let go beyond its end. Within the
    // range the first tick ends it.
    startGliding();
}

// The nearest place within the range. A view 100 high over content of 300 has a slack of -200, so
// places run from -200, the top, to 0, the bottom. Content of 60 has a slack of 40: vertically it
// is pinned at 40, against the top, and horizontally at 0.
float ScrollView::clamped(float place) const {
    const Size content = m_container->boundingBox().size();
    const float slack = along({contentSize().width - content.width, contentSize().height - content.height});
    if (slack > 0) return m_direction == ScrollDirection::Vertical ? slack : 0;
    return std::clamp(place, slack, 0.0f);
}

void ScrollView::scrollTo(float place) {
    m_container->setPosition(m_direction == ScrollDirection::Horizontal ? Point(place, 0) : Point(0, place));
    // What comes into view is loaded and what leaves it is dropped: that memory goes back once the view is at rest.
    heap::giveBackSoon();
    offsetChanged();
}

void ScrollView::offsetChanged() {
    if (m_delegate) m_delegate->scrollViewDidScroll(this);
}

void ScrollView::setOffset(Point offset) {
    stopGliding();
    m_container->stopAction(kScrollAction);
    scrollTo(clamped(along(offset)));
}

void ScrollView::animateOffset(Point target, float seconds) {
    stopGliding();
    m_container->stopAction(kScrollAction);
    // Holds the view weakly, since the action runs on the container, which others may keep alive
    // longer. The target is clamped once, at the start.
    auto step = [weak = Weak(this), from = along(offset()), to = clamped(along(target))](float progress) {
        if (const auto view = weak.lock()) view->scrollTo(std::lerp(from, to, progress));
    };
    m_container->run(tween(seconds, step), kScrollAction);
}

bool ScrollView::canScroll() const {
    // The infinities clamp to the two ends of the range, which coincide when the content fits.
    return m_touchEnabled && (m_bounces || clamped(-HUGE_VALF) < clamped(HUGE_VALF));
}

bool ScrollView::listensAt(Point inWindow) const {
    return m_touchEnabled && covers(inWindow) && !isClippedAt(inWindow) && isWithinReach(*this);
}

TouchClaim ScrollView::claimTouch(const Touch& touch) {
    if (!listensAt(touch.position)) return TouchClaim::None;
    beginDrag();
    return TouchClaim::ShareWithLayers;
}

void ScrollView::beginDrag() {
    stopGliding();
    m_container->stopAction(kScrollAction);
    m_dragging = true;
    m_draggedThisTick = 0;
    // Measured by the tick, so that a finger that halts before it lifts throws nothing.
    timers().eachTick(kDragTimer, [this](float) {
        // Moves the speed 40% of the way to this tick's distance: a steady 10 units a tick gives
        // 4, 6.4, 7.84 and so on, and a resting finger lets it fade.
        m_speed = std::lerp(m_speed, std::exchange(m_draggedThisTick, 0.0f), kSpeedSmoothing);
    });
}

void ScrollView::touchMoved(const Touch& touch) {
    if (!m_dragging) return;
    const float now = along(offset());
    // Converting both points first gives the pull in the view's own units, even if the view is
    // scaled.
    const float pull = along(windowToLocal(touch.position) - windowToLocal(touch.previous));
    // Beyond an end the container follows at 40%, so a pull of 10 moves it by 4.
    const float wanted = now + (clamped(now) == now ? pull : pull * kGiveBeyondEnd);
    const float next = m_bounces ? wanted : clamped(wanted);
    // Counts the distance really moved, so pushing against a hard end builds up no speed.
    m_draggedThisTick += next - now;
    if (next != now) scrollTo(next);
}

void ScrollView::touchEnded(const Touch&) {
    // The drag may have ended already, when touches were switched off under the finger.
    if (!std::exchange(m_dragging, false)) return;
    timers().cancel(kDragTimer);
    startGliding();
}

bool ScrollView::wheelTurned(Point inWindow, float notches) {
    if (!listensAt(inWindow) || m_dragging) return false;
    // Turning the wheel away shows what lies above, or to the left.
    const float distance = notches * kWheelStep * along({contentSize().width, -contentSize().height});
    m_container->stopAction(kScrollAction);
    // A glide that keeps 94% of its speed each tick covers the first speed divided by 0.06 in
    // total. A notch on a view 500 high should cover 80 units, so it adds 4.8; further notches add
    // up.
    m_speed += distance * (1 - kSpeedKept);
    startGliding();
    return true;
}

bool ScrollView::isGliding() const {
    return timers().isActive(kGlideTimer);
}

void ScrollView::startGliding() {
    timers().eachTick(kGlideTimer, [this](float) { glide(); });
}

void ScrollView::stopGliding() {
    m_speed = 0;
    // A view that is beyond its end must still spring back, unless a drag or a new offset takes over.
    if (clamped(along(offset())) == along(offset())) timers().cancel(kGlideTimer);
}

void ScrollView::glide() {
    // A drag or a scroll action now decides the place. This also ends a spring back that
    // stopGliding left running.
    if (m_dragging || m_container->hasAction(kScrollAction)) return timers().cancel(kGlideTimer);

    const float now = along(offset());
    float next = now + m_speed;
    const float overshoot = next - clamped(next);
    m_speed *= overshoot == 0 ? kSpeedKept : kSpeedKeptBeyondEnd;
    // With the end at 0, a resting view at 10 overshoots by 10 and comes back to 8 in this tick,
    // then to 6.4. Without bouncing it halts at the end.
    next = m_bounces ? next - overshoot * kSpringBack : clamped(next);
    // Slowness alone is not enough: far beyond an end the spring must go on. Within one unit the
    // view snaps exactly onto the end.
    if (std::abs(m_speed) < kRestingSpeed && std::abs(overshoot) < 1) {
        m_speed = 0;
        next = clamped(next);
        timers().cancel(kGlideTimer);
    }
    if (next != now) scrollTo(next);
}

}  // namespace engine
