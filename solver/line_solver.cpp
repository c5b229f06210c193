#include "solver/line_solver.h"

#include <algorithm>
#include <array>
#include <vector>

#include "solver/bit_line_solver.h"

namespace hintloom {
namespace {

// The placements of a line, as two reachability tables over (runs placed, squares):
//   prefix[j][i]: runs 0..j-1 fit in squares [0, i), every other square there empty;
//   suffix[j][i]: runs j..k-1 fit in squares [i, n), every other square there empty.
// A run's placement is possible when the table before its start and the one after its end both
// allow it, with an empty square beside it where the neighbouring run has the same colour.
// Row j of either table can be true only between the least room runs 0..j-1 take and the line
// less the least room runs j..k-1 take; only that window, the line's slack wide, is filled.
class LineTables {
  public:
    LineTables(std::span<const Run> runs, std::span<const Domain> cells)
        : runs_(runs), cells_(cells), n_(cells.size()), k_(runs.size()), stride_(n_ + 1) {}

    bool Solve(std::span<Domain> out) {
        if (!MeasureRoom()) return false;
        CountBlocked();
        FillPrefix();
        FillSuffix();
        if (!suffix(0, 0)) return false;
        Narrow(out);
        return true;
    }

  private:
    bool EmptyOk(size_t i) const { return (cells_[i] & 1u) != 0; }
    bool SameColourBefore(size_t j) const {
        return j > 0 && runs_[j - 1].colour == runs_[j].colour;
    }
    bool SameColourAfter(size_t j) const {
        return j + 1 < k_ && runs_[j + 1].colour == runs_[j].colour;
    }
    uint8_t& prefix(size_t j, size_t i) { return prefix_[j * stride_ + i]; }
    uint8_t& suffix(size_t j, size_t i) { return suffix_[j * stride_ + i]; }

    // Whether a run can start at s given the row of the prefix table for the runs before it, and
    // whether it must keep an empty square before it (the run before has its colour).
    static bool StartOk(const Domain* cells, const uint8_t* before, bool gapBefore, size_t s) {
        if (!gapBefore) return before[s] != 0;
        return s >= 1 && (cells[s - 1] & 1u) != 0 && before[s - 1] != 0;
    }
    // Whether a run can end just before e given the row of the suffix table for the runs after it.
    static bool EndOk(const Domain* cells, size_t n, const uint8_t* after, bool gapAfter,
                      size_t e) {
        if (!gapAfter) return after[e] != 0;
        return e < n && (cells[e] & 1u) != 0 && after[e + 1] != 0;
    }

    // The least room before and after each run; false when the runs do not fit at all.
    bool MeasureRoom() {
        before_.assign(k_ + 1, 0);
        after_.assign(k_ + 1, 0);
        for (size_t j = 1; j <= k_; ++j) {
            before_[j] = before_[j - 1] + (SameColourBefore(j - 1) ? size_t{1} : size_t{0}) +
                         runs_[j - 1].length;
        }
        for (size_t j = k_; j-- > 0;) {
            after_[j] =
                runs_[j].length + (SameColourAfter(j) ? size_t{1} : size_t{0}) + after_[j + 1];
        }
        return after_[0] <= n_;
    }
    // Row j's window: [First(j), Last(j)].
    size_t First(size_t j) const { return before_[j]; }
    size_t Last(size_t j) const { return n_ - after_[j]; }

    // For each colour of the line and for empty: how many of the first i squares cannot take it.
    void CountBlocked() {
        slotOf_.fill(-1);
        int slots = 0;
        for (const Run& run : runs_) {
            if (slotOf_[run.colour] >= 0) continue;
            colourOfSlot_[static_cast<size_t>(slots)] = run.colour;
            slotOf_[run.colour] = static_cast<int8_t>(slots++);
        }
        slots_ = static_cast<size_t>(slots);
        blocked_.assign((slots_ + 1) * stride_, 0);
        for (size_t slot = 0; slot <= slots_; ++slot) {
            const unsigned value = slot < slots_ ? colourOfSlot_[slot] : 0u;
            int32_t* blocked = &blocked_[slot * stride_];
            for (size_t i = 0; i < n_; ++i) {
                blocked[i + 1] = blocked[i] + ((unsigned{cells_[i]} >> value & 1u) == 0 ? 1 : 0);
            }
        }
        runBlocked_.resize(k_);
        for (size_t j = 0; j < k_; ++j) {
            runBlocked_[j] = &blocked_[static_cast<size_t>(slotOf_[runs_[j].colour]) * stride_];
        }
    }
    bool AllEmptyOk(size_t from, size_t to) const {
        const int32_t* blocked = &blocked_[slots_ * stride_];
        return blocked[to] == blocked[from];
    }

    // The tables are not cleared between lines: every read stays inside the windows filled, as
    // run j is only ever placed from EarliestStart(j) to its latest start, Last(j).
    size_t EarliestStart(size_t j) const { return First(j + 1) - runs_[j].length; }

    // The loops below read the line through locals: every store into a table of bytes may alias
    // any member, which would have each step load the run, its row and the line's size again.
    void FillPrefix() {
        if (prefix_.size() < (k_ + 1) * stride_) prefix_.resize((k_ + 1) * stride_);
        for (size_t i = 0; i <= n_; ++i) prefix(0, i) = AllEmptyOk(0, i);
        const Domain* cells = cells_.data();
        for (size_t j = 1; j <= k_; ++j) {
            const size_t length = runs_[j - 1].length;
            const int32_t* blocked = runBlocked_[j - 1];
            const bool gapBefore = SameColourBefore(j - 1);
            const uint8_t* before = &prefix_[(j - 1) * stride_];
            uint8_t* row = &prefix_[j * stride_];
            const size_t first = First(j);
            const size_t last = Last(j);
            const size_t lastStart = Last(j - 1);
            for (size_t i = first; i <= last; ++i) {
                const size_t s = i - length;
                const bool gap = i > first && row[i - 1] != 0 && (cells[i - 1] & 1u) != 0;
                row[i] = gap || (s <= lastStart && blocked[i] == blocked[s] &&
                                 StartOk(cells, before, gapBefore, s));
            }
        }
    }

    void FillSuffix() {
        if (suffix_.size() < (k_ + 1) * stride_) suffix_.resize((k_ + 1) * stride_);
        for (size_t i = 0; i <= n_; ++i) suffix(k_, i) = AllEmptyOk(i, n_);
        const Domain* cells = cells_.data();
        const size_t n = n_;
        for (size_t j = k_; j-- > 0;) {
            const size_t length = runs_[j].length;
            const int32_t* blocked = runBlocked_[j];
            const bool gapAfter = SameColourAfter(j);
            const uint8_t* after = &suffix_[(j + 1) * stride_];
            uint8_t* row = &suffix_[j * stride_];
            const size_t first = First(j);
            const size_t last = Last(j);
            const size_t earliest = EarliestStart(j);
            for (size_t i = last + 1; i-- > first;) {
                const size_t e = i + length;
                const bool gap = i < last && row[i + 1] != 0 && (cells[i] & 1u) != 0;
                row[i] = gap || (i >= earliest && blocked[e] == blocked[i] &&
                                 EndOk(cells, n, after, gapAfter, e));
            }
        }
    }

    void Narrow(std::span<Domain> out) {
        // Each possible placement adds its squares to its colour's coverage (difference counts).
        cover_.assign(slots_ * stride_, 0);
        const Domain* cells = cells_.data();
        const size_t n = n_;
        for (size_t j = 0; j < k_; ++j) {
            const size_t length = runs_[j].length;
            int32_t* cover = &cover_[static_cast<size_t>(slotOf_[runs_[j].colour]) * stride_];
            const int32_t* blocked = runBlocked_[j];
            const bool gapBefore = SameColourBefore(j);
            const bool gapAfter = SameColourAfter(j);
            const uint8_t* before = &prefix_[j * stride_];
            const uint8_t* after = &suffix_[(j + 1) * stride_];
            const size_t last = Last(j);
            for (size_t s = EarliestStart(j); s <= last; ++s) {
                const size_t e = s + length;
                if (StartOk(cells, before, gapBefore, s) && blocked[e] == blocked[s] &&
                    EndOk(cells, n, after, gapAfter, e)) {
                    ++cover[s];
                    --cover[e];
                }
            }
        }
        std::array<int32_t, kMaxColours> covered{};
        for (size_t i = 0; i < n_; ++i) {
            Domain domain = 0;
            for (size_t slot = 0; slot < slots_; ++slot) {
                covered[slot] += cover_[slot * stride_ + i];
                if (covered[slot] > 0) domain |= DomainOf(colourOfSlot_[slot]);
            }
            if (EmptyOk(i) && CanBeEmpty(i)) domain |= 1u;
            out[i] = domain;
        }
    }

    // Square i is empty in a placement exactly when some runs fit before it and the rest after:
    // runs 0..j-1 for a j whose window holds both i and i + 1.
    bool CanBeEmpty(size_t i) {
        while (firstGap_ <= k_ && Last(firstGap_) < i + 1) ++firstGap_;
        for (size_t j = firstGap_; j <= k_ && First(j) <= i; ++j) {
            if (prefix(j, i) != 0 && suffix(j, i + 1) != 0) return true;
        }
        return false;
    }

    std::span<const Run> runs_;
    std::span<const Domain> cells_;
    size_t n_, k_, stride_;
    std::array<int8_t, 256> slotOf_{};
    std::array<uint8_t, kMaxColours> colourOfSlot_{};
    size_t slots_ = 0;
    size_t firstGap_ = 0;  // the least j whose window reaches the square CanBeEmpty looks at
    // Reused between lines, so that a solve allocates only when a line is the largest yet.
    static thread_local std::vector<size_t> before_;
    static thread_local std::vector<size_t> after_;
    static thread_local std::vector<const int32_t*> runBlocked_;
    static thread_local std::vector<int32_t> blocked_;
    static thread_local std::vector<int32_t> cover_;
    static thread_local std::vector<uint8_t> prefix_;
    static thread_local std::vector<uint8_t> suffix_;
};

thread_local std::vector<size_t> LineTables::before_;
thread_local std::vector<size_t> LineTables::after_;
thread_local std::vector<const int32_t*> LineTables::runBlocked_;
thread_local std::vector<int32_t> LineTables::blocked_;
thread_local std::vector<int32_t> LineTables::cover_;
thread_local std::vector<uint8_t> LineTables::prefix_;
thread_local std::vector<uint8_t> LineTables::suffix_;

}  // namespace

bool SolveLine(std::span<const Run> runs, std::span<Domain> cells) {
    const bool oneColour = std::all_of(
        runs.begin(), runs.end(), [&](const Run& run) { return run.colour == runs[0].colour; });
    if (oneColour && cells.size() <= kMaxWideBitLine) return SolveOneColourLine(runs, cells);
    if (cells.size() <= kMaxWideBitLine) return SolveColourLine(runs, cells);
    return SolveLineByTables(runs, cells);
}

bool SolveLineByTables(std::span<const Run> runs, std::span<Domain> cells) {
    LineTables tables(runs, cells);
    return tables.Solve(cells);
}

}  // namespace hintloom
