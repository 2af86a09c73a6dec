#pragma once

#include <vector>

#include "engine/scene/Sprite.h"

// The dotted line that shows where a shot would go. Its dots, which are its children, pulse in a travelling wave.
class AimGuide : public engine::BatchNode {
public:
    AimGuide();

    void Paint(engine::Rgb color);

    // The path is on the screen: the start, each bounce, and the end. Only its first leg and two dots of the second
    // are given away. A path that `pierces` ignores its end, and runs on to the edge of the board.
    void Lay(std::vector<engine::Point> path, bool pierces);
};
