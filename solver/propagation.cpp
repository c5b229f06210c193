#include "solver/propagation.h"

#include <span>

#include "solver/line_solver.h"

namespace hintloom {

Propagation::Propagation(const LineHints& hints, GridState& grid, SolveCounters& counters,
                         const Deadline& deadline)
    : hints_(hints),
      grid_(grid),
      counters_(counters),
      deadline_(deadline),
      queued_(hints.lines.size(), 0),
      ring_(hints.lines.size(), 0) {}

void Propagation::QueueAll() {
    for (size_t line = 0; line < hints_.lines.size(); ++line) Queue(line);
}

void Propagation::Queue(size_t line) {
    if (queued_[line] != 0) return;
    queued_[line] = 1;
    ring_[(head_ + size_) % ring_.size()] = line;
    ++size_;
}

bool Propagation::Restrict(size_t square, Domain domain) {
    const Domain narrowed = grid_.at(square) & domain;
    if (narrowed == 0) return false;
    if (narrowed == grid_.at(square)) return true;
    grid_.Set(square, narrowed);
    Queue(hints_.RowOf(square));
    Queue(hints_.ColumnLineOf(square));
    return true;
}

Outcome Propagation::Run() {
    // Checking the clock every few lines keeps its cost out of sight.
    constexpr uint64_t kClockEvery = 64;
    while (size_ > 0) {
        const size_t line = ring_[head_];
        head_ = (head_ + 1) % ring_.size();
        --size_;
        queued_[line] = 0;
        if (!SolveOne(line)) {
            Clear();
            return Outcome::Contradiction;
        }
        if (counters_.lineSolves % kClockEvery == 0 && deadline_.Passed()) {
            Clear();
            return Outcome::OutOfTime;
        }
    }
    return Outcome::Consistent;
}

bool Propagation::SolveOne(size_t index) {
    const SolverLine& line = hints_.lines[index];
    cells_.resize(line.count);
    for (size_t i = 0; i < line.count; ++i) cells_[i] = grid_.at(line.first + i * line.step);
    ++counters_.lineSolves;
    if (!SolveLine(line.runs, cells_)) return false;
    // A row changes columns and a column rows: the crossing line is the one to queue.
    const bool row = index < hints_.height;
    for (size_t i = 0; i < line.count; ++i) {
        const size_t square = line.first + i * line.step;
        if (cells_[i] == grid_.at(square)) continue;
        grid_.Set(square, cells_[i]);
        Queue(row ? hints_.ColumnLineOf(square) : hints_.RowOf(square));
    }
    return true;
}

void Propagation::Clear() {
    while (size_ > 0) {
        queued_[ring_[head_]] = 0;
        head_ = (head_ + 1) % ring_.size();
        --size_;
    }
}

}  // namespace hintloom
