#pragma once

#include <sys/types.h>

// How many times longer a healthy game takes in this build than in an optimised one. The real time that a forked
// process may take before it counts as a hang grows by so much.
inline constexpr unsigned kBuildSlowness = ZANTOVI_BUILD_SLOWNESS;

// A process forked with a pipe back to the one that forked it, and killed when that one ends.
struct Forked {
    // 0 in the child, negative when it could not be started.
    pid_t child = -1;
    // The parent's end to read, or the child's to write; -1 when it could not be started.
    int pipe = -1;
};

// In a child that has already lost its parent, exits with `orphaned`.
Forked forkWithPipe(int orphaned);
