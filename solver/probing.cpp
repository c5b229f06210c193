#include "solver/probing.h"

#include <vector>

namespace hintloom {
namespace {

// Probing over one grid, with what each square's probes implied: a square that every value left
// standing narrows the same way is narrowed for good, whichever value the square takes.
class Prober {
  public:
    Prober(GridState& grid, Propagation& propagation, SolveCounters& counters,
           const Deadline& deadline, FoundPictures& found)
        : grid_(grid),
          propagation_(propagation),
          counters_(counters),
          deadline_(deadline),
          found_(found),
          implied_(grid.domains().size(), 0),
          impliedBy_(grid.domains().size(), 0),
          seenIn_(grid.domains().size(), 0) {}

    Outcome Sweep(bool& learnt, size_t& best) {
        uint64_t bestScore = 0;
        for (size_t square = 0; square < grid_.domains().size(); ++square) {
            if (IsDecided(grid_.at(square))) continue;
            uint64_t score = 1;
            const Outcome outcome = ProbeSquare(square, learnt, score);
            if (outcome != Outcome::Consistent || found_.Enough()) return outcome;
            if (!IsDecided(grid_.at(square)) && score >= bestScore) {
                bestScore = score;
                best = square;
            }
        }
        return Outcome::Consistent;
    }

  private:
    // Probes each value of `square`, ruling out those that contradict and keeping what all the
    // others imply; `learnt` is set when either narrowed the grid. Contradiction when no value
    // is left, OutOfTime when time ran out.
    Outcome ProbeSquare(size_t square, bool& learnt, uint64_t& score) {
        touched_.clear();
        size_t standing = 0;
        const Domain values = grid_.at(square);
        for (Domain rest = values; rest != 0; rest &= static_cast<Domain>(rest - 1)) {
            const auto value = static_cast<Domain>(rest & -rest);
            if ((grid_.at(square) & value) == 0 || IsDecided(grid_.at(square))) continue;
            if (deadline_.Passed()) return Outcome::OutOfTime;
            ++counters_.probes;
            const size_t mark = grid_.Mark();
            propagation_.Restrict(square, value);
            const Outcome outcome = propagation_.Run();
            if (outcome == Outcome::Consistent) {
                if (grid_.Solved()) found_.AddGrid(grid_);
                Note(mark, ++standing);
            }
            score *= grid_.Mark() - mark;
            grid_.Undo(mark);
            if (found_.Enough() || outcome == Outcome::OutOfTime) return outcome;
            if (outcome == Outcome::Consistent) continue;
            learnt = true;
            propagation_.Restrict(square, static_cast<Domain>(grid_.at(square) & ~value));
            const Outcome after = propagation_.Run();
            if (after != Outcome::Consistent) return after;
        }
        if (standing < 2 || IsDecided(grid_.at(square))) return Outcome::Consistent;
        return KeepWhatAllImply(standing, learnt);
    }

    // The domains that the `standing`-th value left standing gave the squares it changed.
    void Note(size_t mark, size_t standing) {
        ++probe_;
        grid_.ForEachChangeSince(mark, [&](size_t changed) {
            if (seenIn_[changed] == probe_) return;
            seenIn_[changed] = probe_;
            if (standing == 1) {
                touched_.push_back(changed);
                implied_[changed] = grid_.at(changed);
                impliedBy_[changed] = 1;
            } else if (impliedBy_[changed] == standing - 1) {
                implied_[changed] = static_cast<Domain>(implied_[changed] | grid_.at(changed));
                impliedBy_[changed] = static_cast<uint32_t>(standing);
            }
        });
    }

    Outcome KeepWhatAllImply(size_t standing, bool& learnt) {
        for (const size_t changed : touched_) {
            const bool byAll = impliedBy_[changed] == standing;
            impliedBy_[changed] = 0;
            if (!byAll || (grid_.at(changed) & ~implied_[changed]) == 0) continue;
            learnt = true;
            if (!propagation_.Restrict(changed, implied_[changed])) return Outcome::Contradiction;
        }
        return propagation_.Run();
    }

    GridState& grid_;
    Propagation& propagation_;
    SolveCounters& counters_;
    const Deadline& deadline_;
    FoundPictures& found_;
    // Per square, for the square being probed: the union of what the values so far implied, and
    // how many of them changed it (only those changed by every one count).
    std::vector<Domain> implied_;
    std::vector<uint32_t> impliedBy_;
    std::vector<uint64_t> seenIn_;  // the last probe that noted the square
    uint64_t probe_ = 0;
    std::vector<size_t> touched_;  // squares the first value standing changed
};

}  // namespace

Outcome Probe(GridState& grid, Propagation& propagation, SolveCounters& counters,
              const Deadline& deadline, FoundPictures& found, size_t& best) {
    Prober prober(grid, propagation, counters, deadline, found);
    bool learnt = true;
    while (learnt && !grid.Solved() && !found.Enough()) {
        learnt = false;
        const Outcome outcome = prober.Sweep(learnt, best);
        if (outcome != Outcome::Consistent) return outcome;
    }
    return Outcome::Consistent;
}

}  // namespace hintloom
