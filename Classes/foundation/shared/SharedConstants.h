#pragma once

#include "engine/core/Color.h"

// The tuning values of the game.
class SharedConstants {
public:
    static SharedConstants* getInstance();
    virtual ~SharedConstants() = default;

    virtual engine::Rgb GetMenuButtonRegColor() const { return {255, 255, 255}; }
    virtual engine::Rgb GetScoreColor() const { return {255, 161, 0}; }
    virtual engine::Rgb GetMovesColor() const { return {255, 161, 0}; }
    virtual engine::Rgb GetTimerColor() const { return {1, 1, 1}; }
    virtual engine::Rgb GetComboColor() const { return {250, 205, 121}; }
    virtual engine::Rgb GetComboBackColor() const { return {206, 126, 34}; }
    virtual engine::Rgb GetLifeCountColor() const { return {255, 255, 255}; }
    virtual engine::Rgb GetBoostsLabelColor() const { return {255, 218, 0}; }
    virtual engine::Rgb GetBoostsBackLabelColor() const { return {48, 25, 13}; }

    // The popping shots in a row that light the fireball lantern.
    virtual int BurstSeqToFireball() const { return 7; }
    // The bubbles in one fall that light the bomb lantern.
    virtual int ComboCountToBomb() const { return 10; }
    virtual int ExplodeMineRatio() const { return 5; }
    // The score of each shot of the win bonus.
    virtual int GetMagicShootScore() const { return 300; }
    // The tickets that open the gate at the end of a world.
    virtual int GetWorldTickets() const { return 3; }

    // The life bar runs from 0 to 100.
    virtual int GetSecondsForLife() const { return 1800; }
    virtual int GetMaxLifeCount() const { return 5; }
    virtual float GetMinLife() const { return 25; }
    virtual float GetLifePerGame() const { return (100 - GetMinLife()) / 4; }
    virtual float GetLifePerSecond() const { return GetLifePerGame() / 1800; }

    // Points to one metre of the physics world.
    virtual float GetPTRatio() const;
    // How far a finger must move before it counts as moving.
    virtual int GetMinMovigPixels() const;
};
