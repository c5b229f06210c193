#pragma once

#include <malloc.h>

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace hintloom {

// Memory the jobs done have freed goes back to the system while a worker waits for room, so that
// what a process holds behind a slow input is what its results hold, rather than also what the
// allocator keeps of every worker's earlier work (glibc keeps it in an arena for each thread).
inline void ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// What the results waiting to be reported may hold in all, as `weigh` counts each.
template <typename Result>
struct WaitingBytes {
    size_t limit = std::numeric_limits<size_t>::max();
    std::function<size_t(const Result&)> weigh = [](const Result&) { return size_t{0}; };
};

// Runs job(0) .. job(count - 1) on up to `workers` threads and hands each result to report() on the
// calling thread in index order, as soon as it and all before it are done. No job starts more than
// `window` places ahead of the last result reported, which bounds what waiting results hold (open
// files, among others). Nor does one start behind the next to report while the results waiting and
// the jobs running ahead, each counted as the largest result so far, would pass `waiting`: so
// behind a slow input, results alike in size stay within it however the threads are timed (one
// result at least; before any is weighed, one job runs ahead). When the system makes fewer threads
// than asked (a limit on processes or memory), the jobs run on those it made, or on the calling
// thread alone. job must not throw.
template <typename Result>
void RunOrderedJobs(size_t count, unsigned workers, size_t window,
                    const std::function<Result(size_t)>& job,
                    const std::function<void(Result&)>& report,
                    const WaitingBytes<Result>& waiting = {}) {
    auto runHere = [&] {
        for (size_t i = 0; i < count; ++i) {
            Result result = job(i);
            report(result);
        }
    };
    size_t threadCount = std::min<size_t>(std::max(workers, 1u), count);
    if (threadCount <= 1) return runHere();
    std::vector<std::optional<Result>> results(count);
    size_t next = 0;
    size_t reported = 0;
    size_t heldBytes = 0;
    size_t running = 0;  // started and not yet done, the next to report among them
    std::optional<size_t> largest;
    const bool bounded = waiting.limit != std::numeric_limits<size_t>::max();
    bool stopping = false;
    std::mutex mutex;
    std::condition_variable changed;
    auto mayStart = [&] {
        if (next == reported) return true;
        if (next >= reported + std::max<size_t>(window, 1)) return false;
        if (!bounded) return true;
        bool nextRunning = !results[reported];
        size_t ahead = running - (nextRunning ? 1 : 0);
        if (heldBytes == 0 && ahead == 0) return true;
        if (!largest) return false;
        return heldBytes <= waiting.limit && (ahead + 1) * *largest <= waiting.limit - heldBytes;
    };
    auto work = [&] {
        std::unique_lock lock(mutex);
        for (bool done = false;; done = true) {
            if (bounded && done && !stopping && next < count && !mayStart()) {
                lock.unlock();
                ReturnFreedMemory();
                lock.lock();
            }
            changed.wait(lock, [&] { return stopping || next >= count || mayStart(); });
            if (stopping || next >= count) return;
            size_t i = next++;
            ++running;
            lock.unlock();
            Result result = job(i);
            size_t weight = waiting.weigh(result);
            lock.lock();
            --running;
            heldBytes += weight;
            largest = std::max(largest.value_or(0), weight);
            results[i] = std::move(result);
            changed.notify_all();
        }
    };
    std::vector<std::jthread> threads;
    // Declared after the threads, so that it runs first when report() throws: the workers stop
    // waiting for room and can be joined.
    struct StopOnExit {
        std::mutex& mutex;
        bool& stopping;
        std::condition_variable& changed;
        ~StopOnExit() {
            std::lock_guard lock(mutex);
            stopping = true;
            changed.notify_all();
        }
    } stopOnExit{mutex, stopping, changed};
    try {
        for (size_t t = 0; t < threadCount; ++t) threads.emplace_back(work);
    } catch (const std::system_error&) {
        if (threads.empty()) return runHere();
    }
    for (size_t i = 0; i < count; ++i) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return results[i].has_value(); });
        Result result = std::move(*results[i]);
        results[i].reset();
        reported = i + 1;
        heldBytes -= waiting.weigh(result);
        changed.notify_all();
        lock.unlock();
        report(result);
    }
}

}  // namespace hintloom
