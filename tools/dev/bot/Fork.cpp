#include "tools/dev/bot/Fork.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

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
