#pragma once

#include <functional>

#include "tools/dev/Simulation.h"
#include "tools/dev/bot/Fork.h"

class ArcadeLevelLayer;

namespace engine {
class Node;
}

// The built level screen, if that is the running scene.
ArcadeLevelLayer* runningLevel();

// Taps the middle of a button.
Problem tapButton(Simulation& game, const engine::Node* button);

// Aims by a touch and lets go. The angle is in degrees from upright, positive to the right.
Problem shoot(Simulation& game, double degrees);

// Plays the running level by touches, until it is won, or the offer to play on is up, or `shots` have been taken. The
// bot swaps, and fires lit lanterns and the boosts that it holds, but buys nothing. After every turn it checks the
// board's invariants.
Problem playLevel(Simulation& game, std::optional<int> shots = std::nullopt);

// What the bot takes for a hang. By default each limit is many times what the longest healthy level takes, and the
// processor times grow with the build's slowness.
struct HangLimits {
    // The processor seconds of a try, one seed of one level in a process of its own (see autoplay).
    double trySeconds = 60.0 * kBuildSlowness;
    // The processor seconds of a copy of the game that plays a plan out, looking ahead.
    double copySeconds = 30.0 * kBuildSlowness;
    // The game's own seconds from the level's first turn to its end. A level that goes on longer never ends.
    double levelSeconds = 20 * 60;
    // The seconds on the clock that a try or a copy may go without any processor time before it counts as stopped.
    double stillSeconds = 60.0 * kBuildSlowness;
};

// The same to the level's end. Looking ahead, while it does not see its own line win, it plays its best few plans out
// in copies of the game and takes the one that did best. After a win, `shotsToSpare` holds the shots that were left.
Problem playToWin(Simulation& game, bool lookingAhead, const HangLimits& limits, int& shotsToSpare);

// The same, but it returns as soon as the level is decided, before the show that follows a win.
Problem playToTheEnd(Simulation& game);

// The same, but it also stops after the first turn at whose end `done` holds, and fails if there is none.
Problem playUntil(Simulation& game, const std::function<bool()>& done);
