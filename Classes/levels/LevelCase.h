#pragma once

#include <memory>

#include "Classes/levels/RandomLevelInitializer.h"

// The catalogue of the built-in levels.
class LevelCase {
public:
    static constexpr int kLevelCount = 406;

    static LevelCase* getInstance();

    int GetGreatestLevel() const { return kLevelCount; }

    // A new definition of a level, counted from 1, or null when there is no such level.
    // Every test group gets the same levels.
    std::unique_ptr<RandomLevelInitializer> GetLevelByIndex(int level, int testGroup = -1) const;
};
