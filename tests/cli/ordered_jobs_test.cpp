#include "cli/ordered_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "cli/reports.h"

namespace hintloom {
namespace {

// Results arrive in order whatever the threads do, and no job runs further ahead of the reports
// than the window allows.
TEST(RunOrderedJobs, ReportsInOrderAndKeepsWithinTheWindow) {
    for (unsigned workers : {1u, 8u}) {
        std::atomic<size_t> reported{0};
        std::atomic<size_t> furthestAhead{0};
        std::vector<size_t> order;
        RunOrderedJobs<size_t>(
            500, workers, 4,
            [&](size_t i) {
                size_t ahead = i - std::min(i, reported.load());
                for (size_t seen = furthestAhead; ahead > seen;) {
                    if (furthestAhead.compare_exchange_weak(seen, ahead)) break;
                }
                return i;
            },
            [&](size_t& i) {
                order.push_back(i);
                reported = order.size();
            });
        ASSERT_EQ(order.size(), 500u) << workers << " workers";
        for (size_t i = 0; i < order.size(); ++i) ASSERT_EQ(order[i], i);
        EXPECT_LE(furthestAhead.load(), 4u) << workers << " workers";
    }
}

// Workers waiting for room in the window must not keep the caller from seeing the exception.
TEST(RunOrderedJobs, PassesOnAReportsExceptionWithoutWaitingForever) {
    auto run = [] {
        RunOrderedJobs<int>(
            1000, 8, 2, [](size_t) { return 0; },
            [](int&) { throw std::runtime_error("report failed"); });
    };
    EXPECT_THROW(run(), std::runtime_error);
}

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
