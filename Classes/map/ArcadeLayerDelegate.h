#pragma once

#include "Classes/board/EOnGameEndReason.h"

class LevelInitializer;

namespace engine {
class Object;
}

// Takes the result of a finished level.
class ArcadeLayerDelegate {
public:
    // `firstWin` is a win of a level that had no stored score. `level` belongs to the sender and is good only during
    // the call.
    virtual void OnGameEnd(engine::Object* sender, bool won, bool firstWin, EOnGameEndReason reason, int score,
                           bool missionDone, LevelInitializer* level, int icesLeft, int dollsLeft) = 0;

protected:
    ~ArcadeLayerDelegate() = default;
};
