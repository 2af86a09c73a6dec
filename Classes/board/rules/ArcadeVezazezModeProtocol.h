#pragma once

#include "engine/core/Geometry.h"

// What the arcade rules need of the level screen besides the board: counters, lanterns and the celebration of a win.
class ArcadeVezazezModeProtocol {
public:
    virtual void MovesChanged(int shotsLeft) = 0;
    virtual void TimeChanged(int secondsUsed) = 0;

    // The win sequence has started.
    virtual void Runbearjump() = 0;
    // The win sequence has passed its armature.
    virtual void RunWinAnimations() = 0;
    // Switched off by a win: the player can then neither arm a boost nor pause.
    virtual void EnableAllGameFeatures(bool enable) = 0;

    // A lit lantern stands for one free boost.
    virtual void FireballLantern() = 0;
    virtual void BombLantern() = 0;
    virtual bool HasFireballLantern() = 0;
    virtual bool HasBombLantern() = 0;
    virtual void HideCancelBoost() = 0;
    // Where the sniper's soap bubble starts, on the screen.
    virtual engine::Point GetVezazeZoapSniperPosition() const = 0;

    // The rules call neither of these.
    virtual bool IsRandomGift(int bubbles) = 0;
    virtual engine::Point GetMovesPosition() const = 0;

protected:
    ~ArcadeVezazezModeProtocol() = default;
};
