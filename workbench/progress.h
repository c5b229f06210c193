#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace hintloom {

// One line on a terminal that a long batch keeps up to date: how many inputs are done of all,
// the time since it began, and the input that has run longest among those still running
// ("12/407 done, 8.3 s; slowest running: cat.txt (4.1 s)"). Reports are printed through
// Aside(), so that the line never stands inside one; it is gone once the batch ends.
class BatchProgress {
  public:
    BatchProgress(std::ostream& err, std::vector<std::string> names);
    ~BatchProgress();
    BatchProgress(const BatchProgress&) = delete;
    BatchProgress& operator=(const BatchProgress&) = delete;

    // From any thread, as input `index` begins and as it ends.
    void Started(size_t index);
    void Finished(size_t index);

    // Runs `print` with the line cleared, then draws it again.
    void Aside(const std::function<void()>& print);

  private:
    using Clock = std::chrono::steady_clock;

    std::string Line(Clock::time_point now) const;
    void DrawLocked();
    void ClearLocked();

    std::ostream& err_;
    std::vector<std::string> names_;
    Clock::time_point begun_ = Clock::now();
    std::vector<std::optional<Clock::time_point>> running_;
    size_t done_ = 0;
    std::mutex mutex_;
    std::condition_variable_any tick_;
    std::jthread ticker_;  // last, so that it stops before what it reads goes
};

}  // namespace hintloom
