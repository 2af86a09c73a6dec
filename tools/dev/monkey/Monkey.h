#pragma once

#include "tools/dev/Simulation.h"

struct MonkeyOptions {
    // Simulated.
    float minutes = 5;
    // The levels that are won at the start.
    int progress = 0;
};

// Taps, drags, presses keys and goes to the background at random, with no regard for what is moving. The seed also
// decides how it starts: of every three, one is offline, one a guest with a connection and one logged in with friends.
// It stops at the first fault; its last line is "F faults".
Problem runMonkey(const GameOptions& game, long seed, const MonkeyOptions& options);
