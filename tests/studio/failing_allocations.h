#pragma once

#include <cstddef>

namespace hintloom::testing {

// While one is alive, every allocation of `bytes` or more on the thread that made it throws
// std::bad_alloc, as it would where memory has run out, wherever in the program it is asked for;
// smaller ones, and other threads', go through, so that a message can still be shown.
class FailingAllocations {
  public:
    explicit FailingAllocations(size_t bytes);
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;

    // How many allocations it refused.
    size_t refused() const;
};

}  // namespace hintloom::testing
