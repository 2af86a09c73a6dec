#pragma once

#include "tools/dev/Simulation.h"

class ArcadeLevelLayer;

// What must hold of a level whenever it has come to rest, and from one such moment to the next.
class Invariants {
public:
    explicit Invariants(ArcadeLevelLayer& level);

    // `fired` is the number of shots that have left the cannon since the last check.
    Problem checkAtRest(int fired);
    Problem checkWon() const;

private:
    Problem checkCells() const;
    Problem checkHanging() const;
    Problem checkCounts() const;
    Problem checkScroll() const;
    Problem checkProgress(int fired);

    ArcadeLevelLayer& m_level;
    // A bubble that dangles from a rope is in no cell, yet still counts.
    bool m_hasRopes = false;
    // Two levels begin with loose bubbles, which stay until the first pop.
    bool m_mayHangLoose = true;
    int m_shots;
    int m_dolls;
    int m_score;
};
