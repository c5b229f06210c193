#pragma once

#include <chrono>
#include <functional>
#include <utility>

namespace hintloom {

// When a solve must give up: at the time limit, or as soon as `abort` says so; checked between line
// solves and probes, and by the SAT solver as it searches.
class Deadline {
  public:
    explicit Deadline(std::chrono::microseconds limit, std::function<bool()> abort = {})
        : end_(std::chrono::steady_clock::now() + limit), abort_(std::move(abort)) {}
    bool Passed() const { return (abort_ && abort_()) || std::chrono::steady_clock::now() >= end_; }

  private:
    std::chrono::steady_clock::time_point end_;
    std::function<bool()> abort_;
};

}  // namespace hintloom
