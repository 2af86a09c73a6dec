#pragma once

#include <cstddef>
#include <vector>

#include "Classes/foundation/BoostTypes.h"

class ArcadeLevelLayer;

// What the bot does next.
struct Plan {
    // Before it shoots, it swaps the two balls or arms a lit lantern, and then plans again.
    bool swap = false;
    BoostTypes arm = BoostTypes::None;
    double degrees = 0;
    // Lower is better.
    float workLeft = 1e9f;
};

// Tries every direction on a model of the board, and the best few one shot further.
Plan planShot(ArcadeLevelLayer& level, bool mayChangeBall);
// The same, but up to `count` plans, best first. A plan that swaps or arms a lantern holds the aim for the ball or the
// boost that is then in the cannon.
std::vector<Plan> planShots(ArcadeLevelLayer& level, bool mayChangeBall, std::size_t count);
