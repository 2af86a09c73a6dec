#pragma once

#include <memory>

#include "Classes/levels/RandomLevelInitializer.h"

// Turns the player's progress into a level to play. Levels count from 1.
class LevelsFactory {
public:
    // For SetCurrentLevel: the current level is the one after the last finished one.
    static constexpr int kFollowProgress = -1;

    static LevelsFactory* getInstance();
    // Lets `current_level` tell the current level of the shared catalogue.
    static void ServeCurrentLevel();

    // The world of a level, from 1 to 7, or 8 beyond the last level.
    static int GetLevelWorld(int level);

    // Chooses the level to play. Any negative number returns to following the progress.
    void SetCurrentLevel(int level) { m_currentLevel = level; }

    // The chosen level, else the first unfinished one. At most one more than the catalogue's last level.
    int GetCurrentLevel() const;

    // The number of levels finished in a row from level 1.
    int GetGreatestLevel() const;

    // A new definition of the current level. Test it before use: it is null once every level is finished.
    [[nodiscard]] std::unique_ptr<RandomLevelInitializer> GetSelectedLevel() const;

    // The world that the map last opened, counted from 0: that of the last finished level, or the next.
    // Any other stored value is repaired.
    int GetLastOpenedWorld() const;

private:
    int m_currentLevel = kFollowProgress;
};
