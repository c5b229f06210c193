#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace hintloom {

// Runs job(0) .. job(count - 1) on up to `workers` threads and hands each result to report() on the
// calling thread in index order, as soon as it and all before it are done. job must not throw.
template <typename Result>
void RunOrderedJobs(size_t count, unsigned workers, const std::function<Result(size_t)>& job,
                    const std::function<void(Result&)>& report) {
    std::vector<std::optional<Result>> results(count);
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::condition_variable finished;
    auto work = [&] {
        for (size_t i = next++; i < count; i = next++) {
            Result result = job(i);
            std::lock_guard lock(mutex);
            results[i] = std::move(result);
            finished.notify_all();
        }
    };
    size_t threadCount = std::min<size_t>(std::max(workers, 1u), count);
    std::vector<std::jthread> threads;
    if (threadCount > 1) {
        for (size_t t = 0; t < threadCount; ++t) threads.emplace_back(work);
    } else {
        work();
    }
    for (size_t i = 0; i < count; ++i) {
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return results[i].has_value(); });
        Result result = std::move(*results[i]);
        results[i].reset();
        lock.unlock();
        report(result);
    }
}

}  // namespace hintloom
