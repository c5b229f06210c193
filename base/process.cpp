#include "base/process.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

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

}  // namespace

void PrepareProcess() {
    std::signal(SIGXFSZ, SIG_IGN);
    HoldIfClosed(STDIN_FILENO, O_WRONLY);
    HoldIfClosed(STDOUT_FILENO, O_RDONLY);
    HoldIfClosed(STDERR_FILENO, O_RDONLY);
}

}  // namespace hintloom
