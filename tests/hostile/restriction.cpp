/*
 * Takes abilities away from a process so that a conversion meets real failures from the system.
 * StartChild forks, points the child's standard streams elsewhere, applies the limits and runs the
 * work, and WaitChild reaps the child and sorts its wait status into a ChildEnd. ScopedRestriction
 * does the same in this process for permission bits and file size alone, and its destructor puts
 * them back. In the child a checked setup step that fails exits with 126, since nothing there can
 * report to the test.
 */
#include "restriction.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <thread>

namespace hintloom::testing {

namespace {

// The capabilities that let root past permission bits: writing anywhere, reading and searching.
constexpr int kOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH};

// Version 3 spreads each capability set over two 32-bit words, hence the array. The 0 in the
// header stands for the calling thread.
struct Capabilities {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
};

Capabilities OwnCapabilities() {
    Capabilities caps;
    if (syscall(SYS_capget, &caps.header, caps.data) != 0) {
        throw std::runtime_error("capget failed");
    }
    return caps;
}

bool HasEffective(const Capabilities& caps, int capability) {
    return (caps.data[CAP_TO_INDEX(capability)].effective & CAP_TO_MASK(capability)) != 0;
}

// Changes the effective bits alone. The permitted ones stay, which is what lets ~ScopedRestriction
// raise them again.
bool SetOverridesEffective(bool effective) {
    Capabilities caps = OwnCapabilities();
    for (int capability : kOverrides) {
        __u32& bits = caps.data[CAP_TO_INDEX(capability)].effective;
        bits = effective ? bits | CAP_TO_MASK(capability) : bits & ~CAP_TO_MASK(capability);
    }
    return syscall(SYS_capset, &caps.header, caps.data) == 0;
}

// In a child: for good, so that a program it starts does not get them back either.
void DropOverridesForGood() {
    if (geteuid() != 0) return;
    // When root starts a program, the kernel grants it capabilities afresh out of the bounding
    // set, so lowering the effective bits alone would be undone by exec.
    for (int capability : kOverrides) {
        if (prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0) _exit(126);
    }
    if (!SetOverridesEffective(false)) _exit(126);
}

// Lowers the soft limit only: the hard one stays, so an unprivileged process may still return to
// `saved`.
void LimitFileSize(rlimit& saved) {
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    limited.rlim_cur = kFileSizeLimit;
    setrlimit(RLIMIT_FSIZE, &limited);
}

// Stacks of 64 GiB against an address space of 32 GiB: mapping even one thread's stack fails.
void ForbidThreads() {
    constexpr rlim_t kStack = rlim_t{64} << 30;
    rlimit stack{kStack, kStack};
    rlimit addressSpace{kStack / 2, kStack / 2};
    if (setrlimit(RLIMIT_STACK, &stack) != 0 || setrlimit(RLIMIT_AS, &addressSpace) != 0) {
        _exit(126);
    }
}

// An exit with 3 gives {3, 0}, an end by SIGTERM {-1, 15}.
ChildEnd EndOf(int wait) {
    if (WIFEXITED(wait)) return {WEXITSTATUS(wait), 0};
    return {-1, WIFSIGNALED(wait) ? WTERMSIG(wait) : 0};
}

}  // namespace

std::string WhyUnavailable(Restriction restriction) {
#ifdef __SANITIZE_ADDRESS__
    if (restriction == Restriction::NoThreads || restriction == Restriction::AddressSpace ||
        restriction == Restriction::SolveAddressSpace) {
        return "AddressSanitizer reserves more address space than the limit leaves";
    }
#endif
    // Without root the permission bits already hold, so nothing need be given up.
    if (restriction != Restriction::PermissionBits || geteuid() != 0) return {};
    if (!HasEffective(OwnCapabilities(), CAP_SETPCAP)) {
        return "root without CAP_SETPCAP cannot give up reading and writing past permission bits";
    }
    return {};
}

ScopedRestriction::ScopedRestriction(Restriction restriction) : restriction_(restriction) {
    if (restriction_ == Restriction::PermissionBits && geteuid() == 0 &&
        !SetOverridesEffective(false)) {
        throw std::runtime_error("cannot give up reading and writing past permission bits");
    }
    if (restriction_ == Restriction::FileSizeLimit) {
        // Ignored before the limit is lowered, and restored after it is raised, so that no write
        // meets the limit while the signal could still end the test.
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        LimitFileSize(savedLimit_);
    }
}

ScopedRestriction::~ScopedRestriction() {
    if (restriction_ == Restriction::PermissionBits && geteuid() == 0) SetOverridesEffective(true);
    if (restriction_ == Restriction::FileSizeLimit) {
        setrlimit(RLIMIT_FSIZE, &savedLimit_);
        std::signal(SIGXFSZ, savedHandler_);
    }
}

pid_t StartChild(Restriction restriction, const std::filesystem::path& errFile,
                 const std::function<int()>& work) {
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid > 0) return pid;
    // The copies dup2 makes do not carry O_CLOEXEC, so the streams outlive exec while the
    // descriptors opened here close.
    int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (err < 0 || dup2(err, STDERR_FILENO) < 0) _exit(126);
    int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull < 0 || dup2(devNull, STDIN_FILENO) < 0 || dup2(devNull, STDOUT_FILENO) < 0) {
        _exit(126);
    }
    if (restriction == Restriction::PermissionBits) DropOverridesForGood();
    if (restriction == Restriction::FileSizeLimit) {
        // An ignored signal stays ignored through fork and exec, so the default is set whatever
        // this process had.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit saved{};
        LimitFileSize(saved);
    }
    if (restriction == Restriction::NoThreads) ForbidThreads();
    if (restriction == Restriction::AddressSpace || restriction == Restriction::SolveAddressSpace) {
        const rlim_t most =
            restriction == Restriction::AddressSpace ? kAddressSpaceLimit : kSolveAddressSpaceLimit;
        rlimit limit{most, most};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
    }
    // _exit skips exit handlers and the flushing of stdio buffers copied from the parent, whose
    // output could otherwise appear twice.
    _exit(work());
}

ChildEnd WaitChild(pid_t pid) {
    int wait = 0;
    if (waitpid(pid, &wait, 0) != pid) throw std::runtime_error("waitpid failed");
    return EndOf(wait);
}

// Polls every 10 ms, as waitpid with WNOHANG returns 0 while the child runs.
ChildEnd WaitChild(pid_t pid, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    int wait = 0;
    for (;;) {
        pid_t ended = waitpid(pid, &wait, WNOHANG);
        if (ended < 0) throw std::runtime_error("waitpid failed");
        if (ended == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Reaps the killed child so that no zombie stays. `signal` is then normally SIGKILL,
            // and `timedOut` tells this from a kill by others.
            ChildEnd end = WaitChild(pid);
            end.timedOut = true;
            return end;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return EndOf(wait);
}

}  // namespace hintloom::testing
