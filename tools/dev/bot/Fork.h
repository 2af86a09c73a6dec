#pragma once

#include <sys/types.h>

#include <chrono>

// How many times longer a healthy game takes in this build than in an optimised one, in processor time. The limits
// below grow by so much.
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

// From now on this process is ended by SIGPROF once it has used `seconds` of processor time, all its threads together.
// A busy machine gives it less of that each second but no more of it for the same work, so only a process that goes on
// for ever meets the limit, however busy the machine. A child that it forks counts for itself, from nothing.
void limitProcessorTime(double seconds);

// Whether a process's status from `waitpid` says that it met that limit.
bool ranOutOfProcessorTime(int status);

// Sees a process stand still: stopped, or waiting for what never comes, as a deadlocked one does. However busy the
// machine, a process that can run gets some processor time every few seconds; one that has had none for a minute
// while the clock went on has stopped working.
class StillWatch {
public:
    StillWatch(pid_t process, double seconds);
    // Looks at the process's processor time now, and answers whether it has not moved for so many seconds.
    bool hasStoodStill();

private:
    pid_t m_process;
    std::chrono::duration<double> m_limit;
    long long m_used = -1;
    std::chrono::steady_clock::time_point m_since;
};
