#include "base/process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace hintloom {

namespace {

void HoldIfClosed(int fd, int unusableMode) {
    if (fcntl(fd, F_GETFD) >= 0) return;
    int placeholder = open("/dev/null", unusableMode);
    if (placeholder >= 0 && placeholder != fd) {
        dup2(placeholder, fd);
        close(placeholder);
    }
}

// Under a limit on the address space the threads share one allocator arena. glibc reserves 64 MiB
// of address space for each thread's own and, to place one, briefly maps 64 MiB more, so that
// under ulimit -v another thread's allocation could fail at that moment, or an arena take room
// that the work itself needed.
void ShareOneArenaUnderAnAddressLimit() {
#ifdef __GLIBC__
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        mallopt(M_ARENA_MAX, 1);
    }
#endif
}

}  // namespace

void PrepareProcess() {
    ShareOneArenaUnderAnAddressLimit();
    std::signal(SIGXFSZ, SIG_IGN);
    HoldIfClosed(STDIN_FILENO, O_WRONLY);
    HoldIfClosed(STDOUT_FILENO, O_RDONLY);
    HoldIfClosed(STDERR_FILENO, O_RDONLY);
}

}  // namespace hintloom
