#pragma once

#include "engine/core/Geometry.h"

namespace engine {

// The one finger that is on the screen. Places are in window coordinates.
struct Touch {
    Point position;
    Point previous;
    Point start;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// What a node answers to a finger going down.
enum class TouchClaim {
    // The touch is not for this node.
    None,
    // The node follows the touch, and nothing below it sees any of it.
    Swallow,
    // The node follows the touch, and so may the nodes below it and the layers.
    Share,
    // The node follows the touch; the layers see it too, but no other claiming node below.
    ShareWithLayers,
};

enum class Key { Back = 8, Menu = 4199 };

}  // namespace engine
