#pragma once

#include <cstdint>

#include "Classes/board/EOnGameEndReason.h"

class BoardProtocol;

// Helps a player who is stuck. Whoever has lost a level six times or more and comes back after two hours may get a
// board with larger groups of one colour. The records are per player; levels count from 1.
class EaseLevels {
public:
    static EaseLevels* getInstance();

    // The losses since the level was last won.
    int GetLoseCount(int level) const;
    // 1 when the easing is armed and the loss count is even, else 0.
    int GetLevelEaseScale(int level) const;
    void StoreLevelData(int level, int ease, int loseCount, std::int64_t now);

    // Arms the easing if it is due.
    void UpdateEasierLevel(int level);
    void OnWinLevel(int level);
    void OnLoseLevel(int level, EOnGameEndReason reason);

    // Recolours some bubbles of a freshly laid board, if this attempt is an eased one.
    void MakeEasier(BoardProtocol* board, int level);
};
