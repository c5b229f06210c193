#include "workbench/memory_budget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace hintloom {
namespace {

// The most bytes held at once by `jobs` threads that each take `bytes` of a budget of 100 for a
// moment; a job larger than the budget must still run, alone.
uint64_t MostHeldAtOnce(std::vector<uint64_t> bytes) {
    MemoryBudget budget(100);
    std::atomic<uint64_t> held{0};
    std::atomic<uint64_t> most{0};
    std::vector<std::jthread> jobs;
    for (uint64_t share : bytes) {
        jobs.emplace_back([&, share] {
            MemoryBudget::Share taken = budget.Take(share);
            uint64_t now = held += share;
            for (uint64_t seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            held -= share;
        });
    }
    jobs.clear();
    return most;
}

TEST(MemoryBudget, KeepsWhatJobsHoldAtOnceWithinTheBudget) {
    struct Case {
        std::vector<uint64_t> bytes;
        uint64_t most;
    };
    const Case cases[] = {
        {std::vector<uint64_t>(16, 60), 60},  // one at a time
        {std::vector<uint64_t>(16, 30), 90},  // three at a time
        {{500, 10, 500, 10, 10, 500}, 500},   // too large for the budget: alone
    };
    for (const Case& test : cases) EXPECT_LE(MostHeldAtOnce(test.bytes), test.most);
}

}  // namespace
}  // namespace hintloom
