#include "workbench/ordered_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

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

}  // namespace
}  // namespace hintloom
