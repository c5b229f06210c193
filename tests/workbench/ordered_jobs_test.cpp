#include "workbench/ordered_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace hintloom {
namespace {

using namespace std::chrono_literals;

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

// The first job runs until the others have gone as far ahead as they may: what waits behind it
// (the results done and the jobs running) is the bound's worth of results, however many workers
// there are, rather than the bound and a result for every worker.
TEST(RunOrderedJobs, WhatWaitsBehindASlowJobStaysWithinItsBytes) {
    constexpr size_t kWeight = 1000;
    constexpr size_t kRoom = 4;  // the results the bound holds
    for (unsigned workers : {2u, 3u, 16u}) {
        std::mutex mutex;
        std::condition_variable started;
        size_t furthest = 0;  // the furthest job started while the first ran
        bool firstDone = false;
        std::vector<size_t> order;
        RunOrderedJobs<std::string>(
            40, workers, 1000,
            [&](size_t i) {
                std::unique_lock lock(mutex);
                if (!firstDone) furthest = std::max(furthest, i);
                started.notify_all();
                if (i == 0) {
                    started.wait_for(lock, 10s, [&] { return furthest >= kRoom; });
                    // Time for a job to start that would go further, if one may.
                    started.wait_for(lock, 200ms, [&] { return furthest > kRoom; });
                    firstDone = true;
                }
                std::string result = std::to_string(i);
                result.resize(kWeight, ' ');
                return result;
            },
            [&](std::string& result) { order.push_back(std::stoul(result)); },
            {kRoom * kWeight, [](const std::string& result) { return result.size(); }});
        EXPECT_EQ(furthest, kRoom) << workers << " workers";
        ASSERT_EQ(order.size(), 40u);
        for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i);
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
