#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// Takes the finger, the wheel and the keys to the nodes of the running scene. Node.h and Layer.h say who gets what.
// Nothing is delivered during a change of scene or while input is switched off. A touch must begin inside the window,
// and may then leave it.
class InputRouter {
public:
    void touch(TouchPhase phase, Point inWindow);
    void wheel(Point inWindow, float notches);
    void key(Key key);

    // One switch for the whole process. Switching it off cancels the touch that is under way.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // Ends the touch that is under way. The nodes that follow it get a cancel, and the layers nothing more.
    void cancelTouch();

private:
    bool isOpen() const;
    void offerTouch();
    void tellFollowers(TouchPhase phase);
    void tellLayers(TouchPhase phase);

    bool m_enabled = true;
    bool m_fingerDown = false;
    bool m_layersSeeTouch = false;
    Touch m_touch;
    // The nodes that follow the touch. They are not held: one that leaves the scene and has no other owner goes, since
    // what its handler points to may have gone with its owner.
    struct Follower {
        Node* node;
        Weak<Node> alive;
    };
    std::vector<Follower> m_followers;
};

}  // namespace engine
