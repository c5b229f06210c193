#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/puzzle.h"

namespace hintloom {

// A line's runs as a deterministic automaton over square values, read from the line's start.
// For run j there is a state before it (the runs before it complete, any empty squares read) and
// one for each of its squares read; the last of those is where run j has just ended, from which an
// empty square or, for a different colour, the next run's first square goes on.
class LineAutomaton {
  public:
    static constexpr size_t kNone = SIZE_MAX;

    explicit LineAutomaton(std::span<const Run> runs);

    size_t states() const { return runOf_.size(); }
    static size_t start() { return 0; }
    bool Accepts(size_t state) const;
    // The state after reading `value` in `state`, or kNone when the line cannot go on so.
    size_t Next(size_t state, unsigned value) const;
    // The state just after run j's first square.
    size_t FirstSquareOf(size_t run) const { return before_[run] + 1; }

  private:
    std::span<const Run> runs_;
    std::vector<size_t> before_;  // the state before run j; before_[runs] is the final gap
    std::vector<uint32_t> runOf_;
    std::vector<uint32_t> readOf_;  // squares of the run read; 0 before it
};

}  // namespace hintloom
