#pragma once

// Why a level ended. The numbers are stored with a level's losses.
enum class EOnGameEndReason : int {
    Won = 0,
    ReachedBottom = 1,  // The level screen has a text for it, but no rule ends a level this way.
    OutOfShots = 2,
    OutOfTime = 3,
};
