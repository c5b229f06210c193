#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace hintloom::testing {

// What a conversion is kept from doing, whichever front end runs it.
enum class Restriction {
    None,
    // Permission bits count even for root, who otherwise reads and writes past them (CI runs as
    // root, so a file without read permission would be read all the same).
    PermissionBits,
    // No file may grow past kFileSizeLimit bytes. A program started under it gets SIGXFSZ as the
    // system sends it and must turn it into a failed write itself; in this process the signal is
    // ignored, so the write fails with EFBIG.
    FileSizeLimit,
    // No thread can be made: every new thread's stack (as large as the stack limit) is more than
    // the address space may hold, which the main thread's stack, grown as it is used, never is.
    // For a child only, since a process takes the size of thread stacks as it starts.
    NoThreads,
    // The address space is kAddressSpaceLimit, room for the program and a few large images. For
    // a child only.
    AddressSpace,
    // The address space is kSolveAddressSpaceLimit, room for the program, its renderer and the
    // start of a solve, which the SAT search of a loose 100 x 100 puzzle outgrows within a second.
    // For a child only.
    SolveAddressSpace,
};

inline constexpr rlim_t kAddressSpaceLimit = rlim_t{768} << 20;
inline constexpr rlim_t kSolveAddressSpaceLimit = rlim_t{96} << 20;

inline constexpr rlim_t kFileSizeLimit = 64 * 1024;

// Why `restriction` cannot be set up on this machine, or empty when it can.
std::string WhyUnavailable(Restriction restriction);

// Holds `restriction` on this process while it lives; for the core, run in this process.
class ScopedRestriction {
  public:
    explicit ScopedRestriction(Restriction restriction);
    ~ScopedRestriction();
    ScopedRestriction(const ScopedRestriction&) = delete;
    ScopedRestriction& operator=(const ScopedRestriction&) = delete;

  private:
    Restriction restriction_;
    rlimit savedLimit_{};
    void (*savedHandler_)(int) = nullptr;
};

// A forked copy of this test under `restriction`, kept past exec, with its standard error in
// `errFile`. It runs `work` and exits with what it returns.
pid_t StartChild(Restriction restriction, const std::filesystem::path& errFile,
                 const std::function<int()>& work);

struct ChildEnd {
    int status = -1;        // the exit status, or -1 when a signal ended it
    int signal = 0;         // the signal that ended it, or 0
    bool timedOut = false;  // it had not ended in time and was killed
};

ChildEnd WaitChild(pid_t pid);
// Kills the child once `limit` has passed, so that a program that hangs fails its test in seconds.
ChildEnd WaitChild(pid_t pid, std::chrono::milliseconds limit);

}  // namespace hintloom::testing
