#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/armature/MovementPlayer.h"
#include "engine/scene/Node.h"

namespace engine {

// A jointed figure on the stage. It may be the child of any node, and animates while it is in a running scene.
//
// Its content box surrounds the images at the start of its first movement, and its default anchor is the place of the
// figure's origin in that box. The box is empty for a figure that starts at scale 0. The bounding box follows the
// present pose.
class Armature : public Node {
public:
    using MovementListener = std::function<void(Armature*, MovementEvent, const std::string& movement)>;

    // Builds the armature registered under the key; its sheets must be loaded. An unknown key is logged and gives a
    // figure that shows nothing.
    static Ref<Armature> create(std::string_view key);

    // Plays, stops and reports on movements: `bear->animation().play("Living", Looping::Forever)`.
    MovementPlayer& animation();
    void setMovementListener(MovementListener listener);

    // Turns a bone clockwise, with its children, on top of whatever the movement does to it.
    void setBoneRotation(std::string_view bone, float radians);
    // Where a point in a bone's own coordinates now lies in the world.
    Point boneToWorld(std::string_view bone, Point point) const;
};

}  // namespace engine
