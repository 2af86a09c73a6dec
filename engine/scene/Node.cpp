/*
 * Holds the tree of nodes together: place, look, children, actions, timers and life in a scene.
 * Setters only mark the local transform stale, and toParent rebuilds it when next asked; visit
 * multiplies these transforms on the way down and draws. Enter and exit events pass from parent to
 * child, and addChild and removeChild send a child the ones that it needs to match the tree it
 * joins or leaves. The children stay sorted by z order, on which both drawing and input rely.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/actions/RunningActions.h"
#include "engine/core/Log.h"
#include "engine/render/Canvas.h"

namespace engine {
namespace {

constexpr std::string_view kUpdateTimer = "update";

}  // namespace

Node::Node() = default;

Node::~Node() {
    stopAllActions();
    // A child with another owner outlives this node and must not keep a pointer to it.
    for (const auto& child : m_children) child->m_parent = nullptr;
}

Ref<Node> Node::create() {
    return make<Node>();
}

// Place and size

void Node::setPosition(Point position) {
    m_position = position;
    m_transformStale = true;
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scale) {
    m_scaleX = scale;
    m_transformStale = true;
}

void Node::setScaleY(float scale) {
    m_scaleY = scale;
    m_transformStale = true;
}

void Node::setRotation(float degrees) {
    setRotationXY(degrees, degrees);
}

void Node::setRotationXY(float degreesX, float degreesY) {
    m_rotationX = degreesX;
    m_rotationY = degreesY;
    m_transformStale = true;
}

void Node::setAnchor(Point anchor) {
    m_anchor = anchor;
    m_transformStale = true;
}

void Node::setPositionIgnoresAnchor(bool ignores) {
    m_positionIgnoresAnchor = ignores;
    m_transformStale = true;
}

void Node::setContentSize(Size size) {
    m_contentSize = size;
    m_transformStale = true;
}

Rect Node::boundingBox() const {
    return toParent().apply(Rect({}, m_contentSize));
}

const Transform& Node::toParent() const {
    // Reads and clears the flag in one step, so the work below is done once per change, however
    // often the transform is asked for.
    if (!std::exchange(m_transformStale, false)) return m_toParent;
    const float turnX = toRadians(m_rotationX);
    const float turnY = toRadians(m_rotationY);
    // Equal turns rotate clockwise: at 90 degrees the x axis becomes (0, -1) and the y axis (1,
    // 0). Unequal ones skew the node.
    m_toParent.xAxis = (turnY == 0 ? Point(1, 0) : Point(std::cos(turnY), -std::sin(turnY))) * m_scaleX;
    m_toParent.yAxis = (turnX == 0 ? Point(0, 1) : Point(std::sin(turnX), std::cos(turnX))) * m_scaleY;
    const Point pivot{m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
    // Needs the axes set above. With pivot (50, 50), scale 2 and position (0, 0) the origin is
    // (-100, -100), which puts the pivot on the position; if the anchor is ignored it is (-50,
    // -50), and the node grows about its centre.
    m_toParent.origin = m_position + ((m_positionIgnoresAnchor ? pivot : Point{}) - m_toParent.applyToOffset(pivot));
    return m_toParent;
}

Transform Node::toWindow() const {
    // Climbs to the root on each call; only the local transforms are cached.
    return m_parent ? m_parent->toWindow() * toParent() : toParent();
}

bool Node::covers(Point inWindow) const {
    return Rect({}, m_contentSize).contains(windowToLocal(inWindow));
}

bool Node::isClippedAt(Point inWindow) const {
    // Asks the ancestors only, so a node's own clipping does not count against itself. One
    // clipping ancestor that misses the point is enough.
    return m_parent && ((m_parent->m_clipsChildren && !m_parent->covers(inWindow)) || m_parent->isClippedAt(inWindow));
}

// Look

bool Node::isShown() const {
    return m_visible && (!m_parent || m_parent->isShown());
}

void Node::setOpacity(int opacity) {
    m_opacity = static_cast<std::uint8_t>(std::clamp(opacity, 0, 255));
}

void Node::visit(Canvas& canvas, const Transform& parentToWindow, int parentOpacity) {
    if (!m_visible) return;
    // Whole-number arithmetic that rounds down: 128 under a parent at 128 gives 64.
    const auto opacity = static_cast<std::uint8_t>(m_opacity * parentOpacity / 255);
    // Without the cascade the children start again from 255, so they can show even when this node
    // is fully transparent.
    const int childOpacity = m_cascadesOpacity ? opacity : 255;
    const Transform transform = parentToWindow * toParent();

    if (m_clipsChildren) canvas.pushClip(transform.apply(Rect({}, m_contentSize)));
    // These iterators walk the live list, so nothing that visit or draw calls may add, remove or
    // reorder children of this node.
    auto child = m_children.begin();
    for (; child != m_children.end() && (*child)->m_zOrder < 0; ++child)
        (*child)->visit(canvas, transform, childOpacity);
    if (opacity > 0) draw(canvas, transform, withAlpha(m_color, opacity));
    for (; child != m_children.end(); ++child) (*child)->visit(canvas, transform, childOpacity);
    if (m_clipsChildren) canvas.popClip();
}

// The tree

void Node::addChild(Node* child) {
    if (child) addChild(child, child->m_zOrder);
}

void Node::addChild(Node* child, int zOrder) {
    if (child) addChild(child, zOrder, child->m_tag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || !log::check(!child->m_parent, "a node can have only one parent")) return;
    child->m_parent = this;
    child->m_zOrder = zOrder;
    child->m_tag = tag;
    // Comes after the z order is set, since the insertion sorts by it.
    insertChild(child);
    if (m_running) child->onEnter();
    // The child's onEnter may have taken it out again, hence the look at its own flag.
    if (m_arrived && child->m_running) child->onEnterFinished();
}

void Node::insertChild(Node* child) {
    // Goes in behind its equals: a new 1 among 0, 1, 1, 2 lands just before the 2. Siblings of
    // equal z order are thus drawn in the order of insertion.
    m_children.insert(std::ranges::upper_bound(m_children, child->m_zOrder, {}, &Node::m_zOrder), child);
}

void Node::removeChild(Node* child, Cleanup cleanup) {
    if (!child || child->m_parent != this) return;
    // The list may hold the last reference, and the child is still used after handlers have run.
    const Ref<Node> leaving = child;
    if (child->m_running) {
        child->onExitStarted();
        child->onExit();
    }
    if (cleanup == Cleanup::Yes) child->cleanUp();
    child->m_parent = nullptr;
    // Searched for only now, since the exit handlers may have changed the list.
    std::erase(m_children, child);
}

void Node::removeAllChildren(Cleanup cleanup) {
    // Walks a copy, because removeChild erases from the list itself.
    for (const auto& child : std::vector(m_children)) removeChild(child, cleanup);
}

void Node::removeFromParent(Cleanup cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

Node* Node::childByTag(int tag) const {
    // Looks at direct children only. If several share the tag, the one drawn first is found.
    const auto child = std::ranges::find(m_children, tag, &Node::m_tag);
    return child == m_children.end() ? nullptr : child->get();
}

void Node::setZOrder(int zOrder) {
    // Setting the same value again leaves the node's place among its equals alone.
    if (std::exchange(m_zOrder, zOrder) == zOrder || !m_parent) return;
    // Keeps the node alive between the erase and the insert, when the list no longer holds it.
    const Ref<Node> self = this;
    std::erase(m_parent->m_children, this);
    m_parent->insertChild(this);
}

// Actions and timers

void Node::run(Action action, int tag) {
    RunningActions::of(*this).add(std::move(action), tag);
}

void Node::stopAction(int tag) {
    if (auto* entry = m_actions ? m_actions->find(tag) : nullptr) m_actions->stop(*entry);
}

void Node::stopAllActions() {
    if (m_actions) m_actions->stopAll();
}

bool Node::hasAction(int tag) const {
    return m_actions && m_actions->find(tag);
}

int Node::actionCount() const {
    return m_actions ? static_cast<int>(m_actions->entries.size()) : 0;
}

void Node::startUpdates(float seconds) {
    m_timers.every(kUpdateTimer, seconds, [this](float waited) { update(waited); });
}

void Node::stopUpdates() {
    m_timers.cancel(kUpdateTimer);
}

void Node::cleanUp() {
    stopAllActions();
    m_timers.cancelAll();
    // The whole subtree is cleaned, whether or not it is running.
    forEachChild([](Node& child) { child.cleanUp(); });
}

// Life in a scene. A child that a sibling's handler has just added has had its events already.

void Node::forEachChild(void (*visitor)(Node&)) {
    if (m_children.empty()) return;
    // The copy lets a visitor add or remove siblings, and the check of the parent passes over
    // those that have left meanwhile.
    for (const auto& child : std::vector(m_children)) {
        if (child->m_parent == this) visitor(*child);
    }
}

void Node::onEnter() {
    // Set first, so that addChild itself enters a child that a handler adds now; the loop walks a
    // copy and would miss it.
    m_running = true;
    forEachChild([](Node& child) {
        if (!child.m_running) child.onEnter();
    });
}

void Node::onEnterFinished() {
    // Raised before the loop for the same reason as the running flag in onEnter.
    m_arrived = true;
    forEachChild([](Node& child) {
        if (!child.m_arrived) child.onEnterFinished();
    });
}

void Node::onExitStarted() {
    forEachChild([](Node& child) { child.onExitStarted(); });
}

void Node::onExit() {
    // Both fall before the children are told, so a child that an exit handler adds here is not
    // entered.
    m_running = m_arrived = false;
    forEachChild([](Node& child) {
        if (child.m_running) child.onExit();
    });
}

}  // namespace engine
