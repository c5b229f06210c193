#pragma once

#include <chrono>

namespace hintloom {

// When a solve must give up; checked between line solves and probes.
class Deadline {
  public:
    explicit Deadline(std::chrono::microseconds limit)
        : end_(std::chrono::steady_clock::now() + limit) {}
    bool Passed() const { return std::chrono::steady_clock::now() >= end_; }

  private:
    std::chrono::steady_clock::time_point end_;
};

}  // namespace hintloom
