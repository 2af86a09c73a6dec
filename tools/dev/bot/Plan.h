#pragma once

#include <cstddef>
#include <vector>

#include "Classes/foundation/BoostTypes.h"
#include "engine/core/Geometry.h"

class ArcadeLevelLayer;

// What the bot does next.
struct Plan {
    // Before it shoots, it swaps the two balls or arms a lit lantern, and then plans again.
    bool swap = false;
    BoostTypes arm = BoostTypes::None;
    double degrees = 0;
    // The soap bubble is sent to a cell, by a tap on it, rather than in a direction.
    int cell = -1;
    // Lower is better.
    float workLeft = 1e9f;
};

// Where a cell of the board is on the screen.
engine::Point placeOfCell(ArcadeLevelLayer& level, int cell);

// Tries every direction on a model of the board, and the best few one shot further.
Plan planShot(ArcadeLevelLayer& level, bool mayChangeBall);
// The same, but up to `count` plans, best first. A plan that swaps or arms a lantern holds the aim for the ball or the
// boost that is then in the cannon.
std::vector<Plan> planShots(ArcadeLevelLayer& level, bool mayChangeBall, std::size_t count);
