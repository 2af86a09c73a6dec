#pragma once

// What a level is limited by.
enum class LevelMachnism {
    Shots = 0,    // GetMaxMoves
    Seconds = 1,  // GetTime
    NoLimit = 2,
};

// What wins a level.
enum class LevelGoal {
    ReachScore = 0,  // GetReachScore
    PopAll = 1,
    UnwrapAll = 2,
    ClearColor = 3,  // GetClearColor
    FreeDolls = 4,
};
