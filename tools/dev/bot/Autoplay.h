#pragma once

#include <string>

#include "tools/dev/Simulation.h"
#include "tools/dev/bot/Bot.h"

struct AutoplayOptions {
    // "A-B", or one level; empty for all.
    std::string levels;
    // Each level is tried with the seeds from 1 to this, until one wins: the first as a player would play it, the
    // others looking ahead.
    int seeds = 1;
    // 0 for one a core.
    int jobs = 0;
    // Looks ahead from the first seed on, so that the copies of the game are forked whatever the bot would do.
    bool lookAheadAlways = false;
    HangLimits hang;
};

// Lets the bot play each level in a process of its own, from the launch to the result on the map. Prints a line for
// each, then "sounds: P played, R refused", where R counts the effects dropped for want of a voice, and last
// "won W of L levels, F faults". A fault is a crash, a hang, a logged error or a broken invariant. A hang is told by
// what the try does, never by the clock alone: past its processor time, standing still while the clock goes on, or a
// level that does not end in the game's own time. Fails, naming the levels, when one is not won within its seeds or
// has a fault.
Problem autoplay(const AutoplayOptions& options);
