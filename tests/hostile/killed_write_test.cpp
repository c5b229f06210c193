// A conversion killed while it writes a large puzzle file leaves the older file as it was and no
// partly written file beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "conversion/write_it.h"
#include "front_ends.h"
#include "support/test_support.h"

namespace hintloom::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kSide = 20000;
// 4 bytes for each of the 40000 columns and rows, 1 for each of the 400,000,000 cells and 125 for
// the rest: 400,160,125 bytes, large enough to be caught half written.
constexpr uint64_t kPuzzleBytes = 125 + 2 * kSide * 4 + uint64_t{kSide} * kSide;

// WNOWAIT leaves an ended child to be collected, so WaitChild can still fetch its status and `pid`
// cannot pass to another process. With WNOHANG, a child still running gives 0 and leaves `si_pid`
// at 0.
bool StillRunning(pid_t pid) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

// Bytes written so far into a file that `pid` holds open in `folder` (other than `input`), or 0.
uint64_t BytesBeingWritten(pid_t pid, const fs::path& folder, const fs::path& input) {
    std::error_code error;
    fs::path descriptors = "/proc/" + std::to_string(pid) + "/fd";
    // A listing that cannot be opened gives an empty loop here, not an exception.
    for (const fs::directory_entry& fd : fs::directory_iterator(descriptors, error)) {
        fs::path target = fs::read_symlink(fd.path(), error);
        if (error || target == input || !target.string().starts_with(folder.string() + "/")) {
            continue;
        }
        struct stat info {};
        // Goes through the descriptor, not `target`, since a file may be open here without a name
        // in the folder.
        if (stat(fd.path().c_str(), &info) == 0 && info.st_size > 0) {
            return static_cast<uint64_t>(info.st_size);
        }
    }
    return 0;
}

pid_t StartConversion(FrontEnd frontEnd, const fs::path& input, const fs::path& output,
                      const fs::path& errFile) {
    if (frontEnd == FrontEnd::Cli) {
        return StartCliConversion(input, output, Restriction::None, errFile);
    }
    // The core runs in a forked child, as the SIGKILL would otherwise end the test program itself.
    return StartChild(Restriction::None, errFile, [&] {
        WriteIt(input, output);
        return 0;
    });
}

class KilledWriteTest : public ::testing::TestWithParam<FrontEnd> {};

TEST_P(KilledWriteTest, LeavesTheOlderFileAndNothingBesideIt) {
    TempFolder folder;
    // A folder of its own for the error output, which would otherwise show up in the second
    // Snapshot.
    TempFolder streams;
    fs::path input = folder / "large.txt";
    fs::path output = folder / "large.tsq";
    WriteBytes(input, EmptyGridDescription(kSide, kSide));
    WriteBytes(output, "an older puzzle file");
    std::map<std::string, std::string> before = Snapshot(folder.path());

    pid_t pid = StartConversion(GetParam(), input, output, streams / "err");
    uint64_t written = 0;
    // Ends at the first byte seen in the folder, or when the conversion has ended by itself, which
    // the signal check below then reports.
    while (written == 0 && StillRunning(pid)) {
        written = BytesBeingWritten(pid, folder.path(), input);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    kill(pid, SIGKILL);
    ChildEnd end = WaitChild(pid);

    ASSERT_EQ(end.signal, SIGKILL) << "the conversion ended before it could be killed, status "
                                   << end.status << ": " << ReadBytes(streams / "err");
    EXPECT_GT(written, 0u);
    EXPECT_LT(written, kPuzzleBytes) << "the file was complete before the kill";
    EXPECT_EQ(Snapshot(folder.path()), before);
}

INSTANTIATE_TEST_SUITE_P(BothFrontEnds, KilledWriteTest,
                         ::testing::Values(FrontEnd::Cli, FrontEnd::Core),
                         [](const auto& test) { return NameOf(test.param); });

}  // namespace
}  // namespace hintloom::testing
