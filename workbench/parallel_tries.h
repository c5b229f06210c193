#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <new>

#include "workbench/ordered_jobs.h"

namespace hintloom {

// Runs job(0) .. job(count - 1), `jobs` at once, each told when another found the time up;
// returns how many edits they tried. Memory that runs out in a job stops them all, and is thrown
// again here.
inline size_t TryInParallel(size_t count, unsigned jobs,
                            const std::function<size_t(size_t, std::atomic<bool>&)>& job) {
    std::atomic<bool> stopped = false;
    std::atomic<bool> outOfMemory = false;
    size_t tried = 0;
    RunOrderedJobs<size_t>(
        count, jobs, count,
        [&](size_t i) -> size_t {
            try {
                return job(i, stopped);
            } catch (const std::bad_alloc&) {
                outOfMemory = stopped = true;
                return 0;
            }
        },
        [&](size_t& done) { tried += done; });
    if (outOfMemory) throw std::bad_alloc();
    return tried;
}

}  // namespace hintloom
