#include "cli/reports.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

namespace hintloom {
namespace {

// Reports waiting behind a slow first input hold their texts (a solution may be megabytes), so only
// so many may be done ahead of it, however long the batch.
TEST(RunEachInput, KeepsWhatReportsHoldBehindASlowInputBounded) {
    constexpr unsigned kJobs = 4;
    constexpr size_t kReportBytes = size_t{1} << 20;
    std::vector<std::string> inputs(300, "fast");
    inputs.front() = "slow";
    std::atomic<size_t> started{0};
    size_t startedWhileSlow = 0;
    std::ostringstream out;
    std::ostringstream err;
    int status = RunEachInput(
        inputs, kJobs,
        [&](const std::string& input) {
            ++started;
            if (input == "slow") {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                startedWhileSlow = started;
            }
            return InputReport{true, false, input + std::string(kReportBytes - 6, '.') + "\n", ""};
        },
        out, err);
    EXPECT_EQ(status, 0);
    std::string printed = out.str();
    EXPECT_EQ(printed.size(), inputs.size() * (kReportBytes - 1));
    EXPECT_TRUE(printed.starts_with("slow.")) << printed.substr(0, 10);
    EXPECT_EQ(printed.find("slow", 1), std::string::npos);
    EXPECT_LE(startedWhileSlow, kWaitingReportBytes / kReportBytes + kJobs + 1);
}

}  // namespace
}  // namespace hintloom
