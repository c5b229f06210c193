#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "solver/bit_line_solver.h"
#include "solver/deadline.h"
#include "solver/grid_state.h"
#include "solver/line_hints.h"
#include "solver/narrowing_log.h"
#include "solver/solver.h"

namespace hintloom {

enum class Outcome { Consistent, Contradiction, OutOfTime };

// Line logic: a queue of the lines whose squares changed, each narrowed by the complete line
// solver until no line changes or one has no placement left. Free lines are never narrowed.
class Propagation {
  public:
    Propagation(const LineHints& hints, GridState& grid, SolveCounters& counters,
                const Deadline& deadline);

    const LineHints& hints() const { return hints_; }
    void QueueAll();
    void Queue(size_t line);
    // Narrows `square` to `domain` (within what it had) and queues its two lines; false when
    // nothing is left.
    bool Restrict(size_t square, Domain domain);
    // Runs the queue empty; after a contradiction or running out of time, the queue is emptied.
    Outcome Run();
    // The line that had no placement left, once Run has returned Contradiction.
    size_t failedLine() const { return failedLine_; }
    // From now on every square a line narrows goes into `log`, with the line.
    void LogInto(NarrowingLog* log) { log_ = log; }
    // From now on each line solved sets its bit in `lines`, a power of two bits long, which the
    // line number wraps around; an empty span ends it.
    void NoteSolvedInto(std::span<uint64_t> lines) { solvedInto_ = lines; }

  private:
    // Narrows one line; false on a contradiction.
    bool SolveOne(size_t line);
    bool SolveOneColour(size_t index, unsigned colour);
    void Clear();
    void Set(size_t square, Domain domain, size_t line);

    // A one-colour line solved before, by its squares as bits: probing and guessing meet the same
    // line in the same state again and again. Each slot keeps the last line that hashed to it.
    struct Solved {
        uint32_t line = UINT32_MAX;
        bool placed = false;
        LineBits given;
        LineBits narrowed;
    };
    Solved& SlotOf(size_t line, const LineBits& given);
    // Any other line of at most kMaxWideBitLine squares solved before, by its squares' values:
    // those of the slot's line as given and as narrowed, cellsApart_ apart.
    struct SolvedCells {
        uint32_t line = UINT32_MAX;
        bool placed = false;
    };
    // Narrows cells_ as the line solver does, from the slot where the line was solved in this
    // state before, or into it.
    bool SolveCells(size_t line);

    const LineHints& hints_;
    GridState& grid_;
    SolveCounters& counters_;
    const Deadline& deadline_;
    std::vector<uint8_t> queued_;  // 1 queued
    std::vector<size_t> ring_;     // lines in the order queued; each at most once
    size_t head_ = 0;
    size_t size_ = 0;
    std::vector<Domain> cells_;
    std::vector<uint8_t> oneColour_;        // per line: the colour of all its runs, 0 for others
    std::vector<Solved> solved_;            // a power of two long
    std::vector<SolvedCells> solvedCells_;  // a power of two long, or empty
    std::unique_ptr<Domain[]> givenCells_;
    std::unique_ptr<Domain[]> narrowedCells_;
    size_t cellsApart_ = 0;  // the longest line they keep
    size_t failedLine_ = 0;
    NarrowingLog* log_ = nullptr;
    std::span<uint64_t> solvedInto_;
};

}  // namespace hintloom
