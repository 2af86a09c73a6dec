#pragma once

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
