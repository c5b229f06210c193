/*
 * Narrows the grid's squares line by line until no queued line has anything left to add. Run takes
 * lines from a ring, and SolveOne sends those of a single colour through a form with one bit per
 * square and the others through an array of domains. Both forms normally look the line's state up
 * in a hash table first and solve it only on a miss. Squares that changed are written back and
 * their crossing lines queued, which keeps Run going. Run looks only at queued lines, so whoever
 * changes the grid by other means than Restrict has to queue the lines concerned first.
 */
#include "solver/propagation.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <span>

#include "solver/line_solver.h"

namespace hintloom {

// The hints, grid, counters and deadline are held by reference and must outlive this object.
Propagation::Propagation(const LineHints& hints, GridState& grid, SolveCounters& counters,
                         const Deadline& deadline)
    : hints_(hints),
      grid_(grid),
      counters_(counters),
      deadline_(deadline),
      queued_(hints.lines.size(), 0),
      ring_(hints.lines.size(), 0),
      oneColour_(hints.lines.size(), 0) {
    for (size_t index = 0; index < hints.lines.size(); ++index) {
        const SolverLine& line = hints.lines[index];
        // For a line without runs all_of is true and never calls the lambda, so runs[0] is not
        // read.
        const bool oneColour = std::all_of(
            line.runs.begin(), line.runs.end(),
            [&](const hintloom::Run& run) { return run.colour == line.runs[0].colour; });
        if (oneColour && line.count <= kMaxBitLine) {
            // A line without runs is entered as colour 1, because 0 marks the lines that go
            // through SolveCells.
            oneColour_[index] = line.runs.empty() ? 1 : line.runs[0].colour;
        }
    }
    // Some 64 states a line hold what probing revisits; 16 bytes a square at most, as the grid.
    const size_t wanted = std::min(hints.lines.size() * 64, size_t{1} << 16);
    solved_.resize(std::bit_ceil(std::max(wanted, size_t{1})));
    // Lines of more than a word, or of several colours, keep their squares' values: fewer states,
    // so that the table stays within some 4 MiB.
    size_t others = 0;
    for (size_t index = 0; index < hints.lines.size(); ++index) {
        const size_t count = hints.lines[index].count;
        if (oneColour_[index] != 0 || count > kMaxWideBitLine) continue;
        ++others;
        cellsApart_ = std::max(cellsApart_, count);
    }
    if (others > 0) {
        // With 50 such lines, 50 * 16 = 800 rounds up to 1024 slots; the power of two lets
        // SolveCells mask its hash instead of dividing.
        const size_t slots = std::bit_ceil(std::min(others * 16, size_t{1} << 12));
        solvedCells_.resize(slots);
        // Left unwritten until a slot is filled, so that a solve that needs few pays for few.
        givenCells_ = std::make_unique_for_overwrite<Domain[]>(slots * cellsApart_);
        narrowedCells_ = std::make_unique_for_overwrite<Domain[]>(slots * cellsApart_);
    }
    if (hints.full == 3 && hints.width <= kMaxBitLine && hints.height <= kMaxBitLine) {
        grid.MirrorLines(hints.width, hints.height);
    }
}

Propagation::Solved& Propagation::SlotOf(size_t line, const LineBits& given) {
    uint64_t hash = given.empty * 0x9E3779B97F4A7C15u ^ given.filled * 0xC2B2AE3D27D4EB4Fu ^
                    (line + 1) * 0x165667B19E3779F9u;
    // Products carry only upwards, so the high squares would not reach the low bits that the mask
    // keeps; the shift folds them down.
    hash ^= hash >> 29;
    return solved_[hash & (solved_.size() - 1)];
}

void Propagation::QueueAll() {
    for (size_t line = 0; line < hints_.lines.size(); ++line) Queue(line);
}

// A line already waiting is not added again, so the ring, with one place per line, cannot
// overflow. With 10 places, head_ 8 and size_ 3, the next line goes to place 1.
void Propagation::Queue(size_t line) {
    if (queued_[line] != 0 || hints_.lines[line].free) return;
    queued_[line] = 1;
    ring_[(head_ + size_) % ring_.size()] = line;
    ++size_;
}

// An empty intersection leaves the grid as it was. Both lines are queued, since neither has seen
// the change, and the write bypasses Set, so it is not logged.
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
        // Cleared before the line is solved, so that a crossing line can queue it again later.
        queued_[line] = 0;
        if (!solvedInto_.empty()) {
            const size_t bit = line & (solvedInto_.size() * 64 - 1);
            solvedInto_[bit / 64] |= uint64_t{1} << (bit % 64);
        }
        if (!SolveOne(line)) {
            failedLine_ = line;
            // Only the queue is dropped: what earlier lines narrowed stays in the grid.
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

bool Propagation::SolveOneColour(size_t index, unsigned colour) {
    const SolverLine& line = hints_.lines[index];
    // A square that may hold a colour other than the line's loses it, so counts as changed.
    uint64_t foreign = 0;
    LineBits given;
    if (grid_.mirrorsLines()) {
        given = grid_.LineBitsOf(index);
    } else {
        // For colour 2 this is every bit but 0 and 2. A square with domain 0b0111 then counts as
        // foreign and is rewritten even if the line narrows neither of its two bits.
        const auto others = static_cast<Domain>(~(1u | 1u << colour));
        for (size_t i = 0; i < line.count; ++i) {
            const Domain domain = grid_.at(line.first + i * line.step);
            given.empty |= uint64_t{domain & 1u} << i;
            given.filled |= uint64_t{(domain >> colour) & 1u} << i;
            foreign |= uint64_t{(domain & others) != 0} << i;
        }
    }
    // The key leaves out `foreign`: the placements depend on the two bit sets alone, and `foreign`
    // is worked out afresh on each call.
    Solved& slot = SlotOf(index, given);
    if (slot.line != index || slot.given != given) {
        slot = {.line = static_cast<uint32_t>(index),
                .placed = false,
                .given = given,
                .narrowed = given};
        // Narrows the slot's copy in place. A failure is kept too, so meeting the same dead state
        // again costs only the lookup.
        slot.placed = SolveOneColourBits(line.runs, line.count, slot.narrowed);
    }
    if (!slot.placed) return false;
    const bool row = index < hints_.height;
    // The narrowed bits are a subset of the given ones: only squares that lost one changed.
    for (uint64_t changed =
             foreign | (given.empty ^ slot.narrowed.empty) | (given.filled ^ slot.narrowed.filled);
         changed != 0; changed &= changed - 1) {
        // If `given.empty` is 0b0110 and the narrowed one 0b0010, the difference is 0b0100 and i
        // is 2.
        const auto i = static_cast<size_t>(std::countr_zero(changed));
        const size_t square = line.first + i * line.step;
        Set(square, slot.narrowed.DomainAt(i, colour), index);
        Queue(row ? hints_.ColumnLineOf(square) : hints_.RowOf(square));
    }
    return true;
}

bool Propagation::SolveOne(size_t index) {
    const SolverLine& line = hints_.lines[index];
    if (oneColour_[index] != 0) {
        // Counted once per call on either path, table hits included, which is what Run's clock
        // check goes by.
        ++counters_.lineSolves;
        return SolveOneColour(index, oneColour_[index]);
    }
    cells_.resize(line.count);
    // Works on a copy: a contradiction leaves this line's squares in the grid untouched, and the
    // loop below can tell which ones changed.
    for (size_t i = 0; i < line.count; ++i) cells_[i] = grid_.at(line.first + i * line.step);
    ++counters_.lineSolves;
    if (!SolveCells(index)) return false;
    // A row changes columns and a column rows: the crossing line is the one to queue.
    const bool row = index < hints_.height;
    for (size_t i = 0; i < line.count; ++i) {
        const size_t square = line.first + i * line.step;
        if (cells_[i] == grid_.at(square)) continue;
        Set(square, cells_[i], index);
        Queue(row ? hints_.ColumnLineOf(square) : hints_.RowOf(square));
    }
    return true;
}

bool Propagation::SolveCells(size_t index) {
    const SolverLine& line = hints_.lines[index];
    // Line logic before any probe or guess never meets a line in the same state twice.
    if (solvedCells_.empty() || line.count > cellsApart_ || !grid_.recording()) {
        // A line longer than cellsApart_ would run over into the next slot's squares, so it is
        // solved directly.
        return SolveLine(line.runs, cells_);
    }
    uint64_t hash = (index + 1) * 0x165667B19E3779F9u;
    // Multiplying after each square makes the hash depend on their order, not just on which
    // domains occur.
    for (const Domain cell : cells_) hash = (hash ^ cell) * 0x9E3779B97F4A7C15u;
    hash ^= hash >> 29;
    const size_t slot = hash & (solvedCells_.size() - 1);
    SolvedCells& solved = solvedCells_[slot];
    // With cellsApart_ at 40, slot 3 has elements 120 to 159 in both arrays.
    Domain* const given = givenCells_.get() + slot * cellsApart_;
    Domain* const narrowed = narrowedCells_.get() + slot * cellsApart_;
    // The line number is compared first: an unfilled slot matches no line, so its unwritten
    // squares are never read. A match also means the same length.
    if (solved.line != index || !std::equal(cells_.begin(), cells_.end(), given)) {
        solved.line = static_cast<uint32_t>(index);
        // The given state has to be saved before SolveLine overwrites cells_.
        std::copy(cells_.begin(), cells_.end(), given);
        solved.placed = SolveLine(line.runs, cells_);
        std::copy(cells_.begin(), cells_.end(), narrowed);
        return solved.placed;
    }
    std::copy(narrowed, narrowed + line.count, cells_.begin());
    return solved.placed;
}

// For narrowings that follow from a line, which the log records as their cause.
void Propagation::Set(size_t square, Domain domain, size_t line) {
    grid_.Set(square, domain);
    if (log_ != nullptr) log_->Narrowed(square, line);
}

// Resets the flag of each waiting line; were one left at 1, Queue would ignore that line from then
// on. head_ may stop anywhere, as the ring has no fixed start.
void Propagation::Clear() {
    while (size_ > 0) {
        queued_[ring_[head_]] = 0;
        head_ = (head_ + 1) % ring_.size();
        --size_;
    }
}

}  // namespace hintloom
