#include "tools/dev/bot/Fork.h"

#include <sys/prctl.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <ctime>

Forked forkWithPipe(int orphaned) {
    int ends[2];
    if (pipe(ends) != 0) return {};
    std::fflush(nullptr);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child != 0) {
        close(ends[1]);
        if (child < 0) close(ends[0]);
        return {child, child < 0 ? -1 : ends[0]};
    }
    close(ends[0]);
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(orphaned);
    return {0, ends[1]};
}

void limitProcessorTime(double seconds) {
    // The profiling timer counts the processor time of the whole process, and its signal ends it without a core.
    // Unlike the limit on processor time, it is not inherited by a fork.
    const double whole = std::floor(seconds);
    itimerval limit{};
    limit.it_value.tv_sec = static_cast<time_t>(whole);
    limit.it_value.tv_usec = static_cast<suseconds_t>((seconds - whole) * 1e6);
    std::signal(SIGPROF, SIG_DFL);
    setitimer(ITIMER_PROF, &limit, nullptr);
}

bool ranOutOfProcessorTime(int status) {
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGPROF;
}

StillWatch::StillWatch(pid_t process, double seconds)
    : m_process(process), m_limit(seconds), m_since(std::chrono::steady_clock::now()) {}

bool StillWatch::hasStoodStill() {
    clockid_t clock = 0;
    timespec used{};
    // A process that has ended is not standing still: it is about to be reaped.
    if (clock_getcpuclockid(m_process, &clock) != 0 || clock_gettime(clock, &used) != 0) return false;
    const long long nanoseconds = used.tv_sec * 1'000'000'000LL + used.tv_nsec;
    const auto now = std::chrono::steady_clock::now();
    if (nanoseconds != m_used) {
        m_used = nanoseconds;
        m_since = now;
    }
    return now - m_since >= m_limit;
}
