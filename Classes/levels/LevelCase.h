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

// Makes one built-in level. The LEVEL macro provides it, so a level that is missing fails the link.
template <int Number>
std::unique_ptr<RandomLevelInitializer> CreateBuiltInLevel();
