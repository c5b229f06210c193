// A batch stopped by Ctrl-C, a hang-up or a plain kill, where the file system cannot keep a file
// unnamed while it is written: the program ends as the signal ends it, every file it put in place
// is whole, and none of its temporary files is left beside them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "front_ends.h"
#include "support/test_support.h"

namespace hintloom::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kInputs = 3000;
constexpr size_t kStagedBeforeTheSignal = 100;

size_t TemporaryFiles(const fs::path& folder) {
    std::error_code error;
    size_t count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".tmp") ++count;
    }
    return count;
}

bool StillRunning(pid_t pid) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

class SignalledBatchTest : public ::testing::TestWithParam<int> {};

TEST_P(SignalledBatchTest, EndsOnTheSignalAndLeavesNoTemporaryFile) {
    const int signal = GetParam();
    TempFolder folder;
    TempFolder streams;
    const std::string description = ReadBytes(HINTLOOM_TEST_DATA "/golden/small.txt");
    const std::string puzzle = ReadBytes(HINTLOOM_TEST_DATA "/golden/small.tsq");
    std::vector<std::string> args = {HINTLOOM_CLI, "convert", "-j", "4"};
    for (int i = 0; i < kInputs; ++i) {
        args.push_back("p" + std::to_string(i) + ".txt");
        WriteBytes(folder / args.back(), description);
    }
    WriteBytes(folder / "p0.tsq", "an older puzzle file");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_t pid = StartChild(Restriction::None, streams / "err", [&] {
        // As a shell starts it, whatever this test was started with.
        for (int caught : {SIGINT, SIGTERM, SIGHUP}) std::signal(caught, SIG_DFL);
        if (chdir(folder.path().c_str()) != 0 ||
            setenv("HINTLOOM_NAMED_TEMPORARY_FILES", "1", 1) != 0) {
            return 126;
        }
        execv(argv[0], argv.data());
        return 127;
    });
    while (TemporaryFiles(folder.path()) < kStagedBeforeTheSignal && StillRunning(pid)) {
        std::this_thread::sleep_for(100us);
    }
    kill(pid, signal);
    ChildEnd end = WaitChild(pid, 10s);

    ASSERT_EQ(end.signal, signal) << "status " << end.status << ": " << ReadBytes(streams / "err");
    EXPECT_EQ(TemporaryFiles(folder.path()), 0u) << "temporary files left behind";
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
        std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".tsq" && name != "p0.tsq") {
            EXPECT_EQ(ReadBytes(entry.path()), puzzle) << name;
        }
    }
    std::string older = ReadBytes(folder / "p0.tsq");
    EXPECT_TRUE(older == puzzle || older == "an older puzzle file") << older;
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalledBatchTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& test) { return std::string(sigabbrev_np(test.param)); });

}  // namespace
}  // namespace hintloom::testing
