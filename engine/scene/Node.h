#pragma once

#include <cstdint>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/Timers.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/scene/Input.h"

namespace engine {

class Canvas;
struct RunningActions;

// Whether a node that leaves the tree loses its actions and timers (and those of all below it) or keeps them paused.
enum class Cleanup { No, Yes };

// One element of the scene tree: a place, a size and children. Subclasses draw, or take input.
//
// The origin is at the bottom left, y points up, and rotation is clockwise in degrees. A child's position counts from
// its parent's bottom-left content corner, unscaled. The anchor, a share of the content size, is the point that stands
// at the position and that the node scales and turns about.
class Node : public Object {
public:
    Node();
    ~Node() override;
    static Ref<Node> create();

    // Place and size
    virtual void setPosition(Point position);
    virtual Point position() const { return m_position; }
    void setX(float x) { setPosition({x, position().y}); }
    void setY(float y) { setPosition({position().x, y}); }
    float x() const { return position().x; }
    float y() const { return position().y; }

    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    float scale() const { return m_scaleX; }
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }

    virtual void setRotation(float degrees);
    // Turns the y axis by `degreesX` and the x axis by `degreesY`; unequal angles shear the node.
    void setRotationXY(float degreesX, float degreesY);
    virtual float rotation() const { return m_rotationX; }

    virtual void setAnchor(Point anchor);
    Point anchor() const { return m_anchor; }
    // When set, the position is that of the bottom-left corner, and the anchor is only the pivot.
    void setPositionIgnoresAnchor(bool ignores);

    // Setting the content size stretches nothing.
    virtual void setContentSize(Size size);
    Size contentSize() const { return m_contentSize; }
    // The upright box around the scaled and turned content, in the parent's coordinates.
    virtual Rect boundingBox() const;

    const Transform& toParent() const;
    Transform toWindow() const;
    Point localToWindow(Point local) const { return toWindow().apply(local); }
    Point windowToLocal(Point inWindow) const { return toWindow().inverse().apply(inWindow); }

    // Look
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    // Whether this node and all above it are visible.
    bool isShown() const;

    // From 0 to 255; other values are clamped.
    virtual void setOpacity(int opacity);
    int opacity() const { return m_opacity; }
    // When set, this node's opacity also multiplies its children's.
    void setCascadesOpacity(bool cascades) { m_cascadesOpacity = cascades; }
    // Multiplies the node's own picture, not its children's.
    virtual void setColor(Rgb color) { m_color = color; }
    Rgb color() const { return m_color; }
    // When set, nothing below this node is drawn or touched outside its (upright) content box.
    void setClipsChildren(bool clips) { m_clipsChildren = clips; }

    // The tree. Children are drawn by z-order, then in the order of adding; a negative z goes behind the parent.
    // The short forms keep the z-order and the tag that the child has. A null child is ignored.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    void removeChild(Node* child, Cleanup cleanup = Cleanup::Yes);
    void removeChildByTag(int tag) { removeChild(childByTag(tag)); }
    void removeAllChildren(Cleanup cleanup = Cleanup::Yes);
    void removeFromParent(Cleanup cleanup = Cleanup::Yes);

    Node* parent() const { return m_parent; }
    // In drawing order. Walk a copy if the walk adds, removes or reorders.
    const std::vector<Ref<Node>>& children() const { return m_children; }
    // The first direct child with the tag, or null.
    Node* childByTag(int tag) const;
    template <class T>
    T* childByTag(int tag) const {
        return dynamic_cast<T*>(childByTag(tag));
    }

    // A new z-order puts the node last among the siblings that have it.
    void setZOrder(int zOrder);
    int zOrder() const { return m_zOrder; }
    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }

    // Actions and timers. They wait while the node is outside a running scene, and end with the node.
    // Nothing runs inside `run`; the action counts as running at once, and until the tick in which it ends is over.
    void run(Action action, int tag = kNoTag);
    // Stops the oldest action with the tag.
    void stopAction(int tag);
    void stopAllActions();
    bool hasAction(int tag) const;
    int actionCount() const;
    Timers& timers() { return m_timers; }
    const Timers& timers() const { return m_timers; }
    // Calls `update` every so many seconds, or on every tick.
    void startUpdates(float seconds = 0);
    void stopUpdates();
    virtual void update(float /*seconds*/) {}
    // Stops the actions and timers of this node and all below it.
    virtual void cleanUp();

    // Life in a scene. An override calls the base, which passes the event on to the children.
    bool isRunning() const { return m_running; }
    virtual void onEnter();
    // The scene has fully arrived: at once without a transition, else at its end.
    virtual void onEnterFinished();
    // The scene begins to leave.
    virtual void onExitStarted();
    virtual void onExit();
    // Builds the content of a screen that is made in two phases. See `Scene::build`.
    virtual void setScene() {}

    // Touches for widgets and menus. Shown nodes that claim touches are asked topmost first, before any layer; those
    // that take a touch get the rest of it, wherever it goes. One that leaves the scene meanwhile gets a cancel.
    void setClaimsTouches(bool claims) { m_claimsTouches = claims; }
    bool claimsTouches() const { return m_claimsTouches; }
    virtual TouchClaim claimTouch(const Touch&) { return TouchClaim::None; }
    virtual void touchMoved(const Touch&) {}
    virtual void touchEnded(const Touch&) {}
    virtual void touchCancelled(const Touch&) {}
    // The mouse wheel turned by `notches` (positive: away from the user). Answers whether this node used that.
    virtual bool wheelTurned(Point /*inWindow*/, float /*notches*/) { return false; }
    // Whether the point lies in the content box.
    bool covers(Point inWindow) const;
    // Whether a clipping node above this one hides the point.
    bool isClippedAt(Point inWindow) const;

    // Draws this node and all below it.
    void visit(Canvas& canvas, const Transform& parentToWindow, int parentOpacity);

protected:
    // Draws the node's own picture. `tint` is its colour with the opacity that reaches it, which is never 0.
    virtual void draw(Canvas&, const Transform& /*toWindow*/, Rgba /*tint*/) {}

private:
    friend struct RunningActions;

    void insertChild(Node* child);
    void forEachChild(void (*visitor)(Node&));

    Point m_position;
    Point m_anchor;
    Size m_contentSize;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_rotationX = 0;
    float m_rotationY = 0;
    mutable Transform m_toParent;
    mutable bool m_transformStale = false;

    bool m_positionIgnoresAnchor = false;
    bool m_visible = true;
    bool m_cascadesOpacity = false;
    bool m_clipsChildren = false;
    bool m_claimsTouches = false;
    bool m_running = false;
    bool m_arrived = false;
    std::uint8_t m_opacity = 255;
    Rgb m_color;

    int m_zOrder = 0;
    int m_tag = kNoTag;
    Node* m_parent = nullptr;
    std::vector<Ref<Node>> m_children;

    RunningActions* m_actions = nullptr;
    Timers m_timers{this};
};

}  // namespace engine
