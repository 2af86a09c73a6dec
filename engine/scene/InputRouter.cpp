/*
 * Carries touches, wheel turns and keys to the nodes of the running scene, topmost first. A finger
 * going down is offered to the claiming nodes, which may join m_followers and hide the touch from
 * the layers; its moves and its end go to those followers and then to the layers. Handlers may
 * change the tree or cancel the touch at any point, so the rounds walk lists that hold their
 * nodes, and the touch rounds look at the state again before each call.
 */
#include "engine/scene/InputRouter.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace engine {
namespace {

using Nodes = std::vector<Ref<Node>>;

// Lists the wanted nodes in the reverse of the drawing order.
void collect(Node& node, bool (*wanted)(Node&), Nodes& found) {
    // Children are sorted by z order, so walking backwards meets the last drawn first. With
    // children at -1, 0 and 2 the order is 2, 0, the node itself, then -1.
    auto child = node.children().rbegin();
    for (; child != node.children().rend() && (*child)->zOrder() >= 0; ++child) collect(**child, wanted, found);
    if (wanted(node)) found.emplace_back(&node);
    for (; child != node.children().rend(); ++child) collect(**child, wanted, found);
}

Nodes topmostFirst(bool (*wanted)(Node&)) {
    Nodes found;
    collect(*director().runningScene(), wanted, found);
    return found;
}

bool claimsTouches(Node& node) {
    return node.claimsTouches() && node.isShown();
}

bool listensToTouches(Node& node) {
    const auto* layer = dynamic_cast<Layer*>(&node);
    return layer && layer->touchesEnabled();
}

bool listensToKeys(Node& node) {
    const auto* layer = dynamic_cast<Layer*>(&node);
    return layer && layer->keysEnabled();
}

}  // namespace

bool InputRouter::isOpen() const {
    return m_enabled && director().runningScene() && !director().isChangingScene();
}

void InputRouter::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) cancelTouch();
}

void InputRouter::touch(TouchPhase phase, Point inWindow) {
    // A second finger going down ends the touch before it, so there is one at most. While input is
    // closed, a move or an end reaches the followers as a cancel.
    if (phase == TouchPhase::Began || phase == TouchPhase::Cancelled || !isOpen()) cancelTouch();
    // Asked again, since a handler told of the cancel may have switched input off or asked for
    // another scene.
    if (!isOpen()) return;

    if (phase == TouchPhase::Began) {
        // Beside the picture there is nothing to touch, least of all a popup that waits there unseen.
        if (!Rect({}, windowSize()).contains(inWindow)) return;
        m_touch = {inWindow, inWindow, inWindow};
        // Raised before the offer, because a handler that cancels the touch lowers them again.
        m_fingerDown = m_layersSeeTouch = true;
        offerTouch();
    } else if (m_fingerDown) {
        m_touch.previous = std::exchange(m_touch.position, inWindow);
        // Lowered at the end of the touch, so a stray move after it is dropped until the next
        // finger goes down.
        m_fingerDown = phase == TouchPhase::Moved;
        tellFollowers(phase);
    } else {
        return;
    }
    tellLayers(phase);
}

void InputRouter::offerTouch() {
    for (const auto& node : topmostFirst(claimsTouches)) {
        if (!m_fingerDown) return;
        // A handler earlier in this round may have taken the node out of the scene.
        if (!node->isRunning() || node->isClippedAt(m_touch.position)) continue;
        const TouchClaim claim = node->claimTouch(m_touch);
        if (claim == TouchClaim::None) continue;

        // The node joins only after it has answered, so a cancel from within claimTouch misses it.
        // The check below sends it that cancel.
        m_followers.push_back({node.get(), node});
        // The node's own handler may have switched input off.
        if (!m_fingerDown) return cancelTouch();
        if (claim == TouchClaim::Swallow) m_layersSeeTouch = false;
        if (claim != TouchClaim::Share) return;
    }
}

void InputRouter::tellFollowers(TouchPhase phase) {
    // Those that have gone hear nothing more.
    std::erase_if(m_followers, [](const Follower& follower) { return !follower.alive.lock(); });
    // These references keep the nodes alive for the round, whatever the handlers release.
    Nodes alive;
    for (const Follower& follower : m_followers) alive.push_back(follower.alive.lock());
    // Each follower hears of the end once, so it leaves the list before it is told.
    for (const auto& node : alive) {
        const auto isNode = [&](const Follower& follower) { return follower.node == node.get(); };
        const bool goesOn = phase == TouchPhase::Moved && node->isRunning();
        // During a move the node must still be listed, as an earlier handler may have cancelled
        // the touch. At the end it is struck off, and if nothing was struck, a nested cancel has
        // told it already.
        const bool follows = goesOn ? std::ranges::any_of(m_followers, isNode) : std::erase_if(m_followers, isNode) > 0;
        if (!follows) continue;
        if (goesOn) {
            node->touchMoved(m_touch);
        } else if (phase == TouchPhase::Ended && node->isRunning()) {
            node->touchEnded(m_touch);
        } else {
            // Also reached when the touch moves or ends normally but the node has left the scene.
            node->touchCancelled(m_touch);
        }
    }
}

void InputRouter::tellLayers(TouchPhase phase) {
    if (!m_layersSeeTouch) return;
    for (const auto& node : topmostFirst(listensToTouches)) {
        // Looked at before each layer, since the one before may have cancelled the touch.
        if (!m_layersSeeTouch || !node->isRunning()) continue;
        auto& layer = static_cast<Layer&>(*node);
        if (phase == TouchPhase::Began) layer.onTouchesBegan(m_touch);
        if (phase == TouchPhase::Moved) layer.onTouchesMoved(m_touch);
        if (phase == TouchPhase::Ended) layer.onTouchesEnded(m_touch);
    }
}

void InputRouter::cancelTouch() {
    // Lowered before the followers are told, so the loops in offerTouch and tellLayers stop when a
    // handler cancels from within them.
    m_fingerDown = m_layersSeeTouch = false;
    tellFollowers(TouchPhase::Cancelled);
}

void InputRouter::wheel(Point inWindow, float notches) {
    if (!isOpen()) return;
    for (const auto& node : topmostFirst(claimsTouches)) {
        // The first node that answers true keeps the turn to itself.
        if (!node->isClippedAt(inWindow) && node->wheelTurned(inWindow, notches)) return;
    }
}

void InputRouter::key(Key key) {
    if (!isOpen()) return;
    // A layer that an earlier handler took out of the scene hears nothing more, as with touches.
    for (const auto& node : topmostFirst(listensToKeys)) {
        if (node->isRunning()) static_cast<Layer&>(*node).onKeyReleased(key);
    }
}

}  // namespace engine
