#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace hintloom {

// Runs job(0) .. job(count - 1) on up to `workers` threads and hands each result to report() on the
// calling thread in index order, as soon as it and all before it are done. No job starts more than
// `window` places ahead of the last result reported, which bounds what waiting results hold (open
// files, among others). job must not throw.
template <typename Result>
void RunOrderedJobs(size_t count, unsigned workers, size_t window,
                    const std::function<Result(size_t)>& job,
                    const std::function<void(Result&)>& report) {
    size_t threadCount = std::min<size_t>(std::max(workers, 1u), count);
    if (threadCount <= 1) {
        for (size_t i = 0; i < count; ++i) {
            Result result = job(i);
            report(result);
        }
        return;
    }
    std::vector<std::optional<Result>> results(count);
    size_t next = 0;
    size_t reported = 0;
    bool stopping = false;
    std::mutex mutex;
    std::condition_variable changed;
    auto work = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] {
                return stopping || next >= count || next < reported + std::max<size_t>(window, 1);
            });
            if (stopping || next >= count) return;
            size_t i = next++;
            lock.unlock();
            Result result = job(i);
            lock.lock();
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
    for (size_t t = 0; t < threadCount; ++t) threads.emplace_back(work);
    for (size_t i = 0; i < count; ++i) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return results[i].has_value(); });
        Result result = std::move(*results[i]);
        results[i].reset();
        reported = i + 1;
        changed.notify_all();
        lock.unlock();
        report(result);
    }
}

}  // namespace hintloom
