#pragma once

#include <map>
#include <set>

#include "tools/dev/Simulation.h"

class ArcadeLevelLayer;

// What a turn was, as the bot saw it from outside.
struct Turn {
    // Shots that have left the cannon since the last check: 0 or 1.
    int fired = 0;
    // The shot carried a boost.
    bool boosted = false;
};

// What must hold of a level whenever it has come to rest, and from one such moment to the next.
class Invariants {
public:
    explicit Invariants(ArcadeLevelLayer& level);

    Problem checkAtRest(Turn turn);
    // Once the level is won; `seconds` is how long the win took to report, and may be at most `longest`.
    Problem checkWon(float seconds, float longest) const;
    // How long the win may take from the last shot until it is reported, asked as it begins.
    float longestWin() const;

private:
    // What is followed from one check to the next.
    struct Census {
        int shots = 0;
        int dolls = 0;
        int score = 0;
        int filled = 0;
        int water = 0;
        int ice = 0;
        // By UID.
        std::map<int, int> countdowns;
        std::set<int> diamonds;
    };
    Census takeCensus() const;

    Problem checkCells() const;
    Problem checkHanging() const;
    Problem checkCounts() const;
    Problem checkScroll() const;
    Problem checkProgress(Turn turn, const Census& before) const;
    Problem checkChanges(Turn turn, const Census& before) const;
    Problem checkCountdowns(Turn turn, const Census& before) const;

    ArcadeLevelLayer& m_level;
    // A bubble that dangles from a rope is in no cell, yet still counts.
    bool m_hasRopes = false;
    bool m_hasBlackHoles = false;
    // Multicolour bubbles come only with a boost bought before the level.
    bool m_mayHoldMulti = false;
    // Two levels begin with loose bubbles, which stay until the first pop.
    bool m_mayHangLoose = true;
    Census m_census;
};
