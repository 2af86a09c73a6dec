#pragma once

#include <map>
#include <string>

#include "tools/dev/Simulation.h"

// Looks for what must never happen, whatever the player does.
class Watchdog {
public:
    // At any moment: no logged error, no negative stock, no lost progress.
    Problem checkNow();
    // Leaves the game alone until it rests, which it must; then the screen has to be usable.
    Problem checkAtRest(Simulation& game);

private:
    // The most levels seen won, for each player and each reset of their data.
    std::map<std::pair<std::string, int>, int> m_progress;
};
