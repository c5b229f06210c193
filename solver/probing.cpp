/*
 * Learns about a grid by trial: it sets an open square to one value, propagates, reads off the
 * result and takes the trial back. A value that contradicts is removed for good, and what the
 * standing values agree on is kept. Sweeps over the open squares repeat while one of them narrows
 * the grid, and each sweep also picks the square to guess in by its score. What a trial shows has
 * to be noted before its undo, in per-square vectors reused from one probed square to the next.
 */
#include "solver/probing.h"

#include <algorithm>
#include <bit>
#include <span>

namespace hintloom {
namespace {

// Notes take some 60 bytes a square: a grid of more squares probes each square every sweep, so
// that the largest grid solved keeps within the memory it had.
constexpr size_t kMostNotedSquares = size_t{1} << 18;

// Words enough for a bit a line, up to four: a longer list of lines wraps around, so that a
// square's note stays small on a large grid (and a change of any line sharing a bit counts).
size_t WordsFor(size_t lines) {
    return std::min(std::bit_ceil(std::max<size_t>((lines + 63) / 64, 1)), size_t{4});
}

// A size of 0 leaves the note vectors empty, which the other methods test for to see that no notes
// are kept.
size_t NotedOf(const GridState& grid) {
    return grid.domains().size() <= kMostNotedSquares ? grid.domains().size() : 0;
}

}  // namespace

Prober::Prober(GridState& grid, Propagation& propagation, SolveCounters& counters,
               const Deadline& deadline, FoundPictures& found)
    : grid_(grid),
      propagation_(propagation),
      counters_(counters),
      deadline_(deadline),
      found_(found),
      implied_(grid.domains().size(), 0),
      impliedBy_(grid.domains().size(), 0),
      seenIn_(grid.domains().size(), 0),
      lines_(propagation.hints().lines.size()),
      words_(WordsFor(lines_)),
      probedAt_(NotedOf(grid), kNever),
      scores_(NotedOf(grid), 0),
      settled_(NotedOf(grid), 0),
      read_(NotedOf(grid) * words_, 0) {
    const LineHints& hints = propagation.hints();
    if (!probedAt_.empty() && !grid.stampsLines()) grid.StampLines(hints.width, hints.height);
}

// When the grid is already solved or enough pictures are found, no sweep runs and `best` keeps the
// caller's value.
Outcome Prober::Probe(size_t& best) {
    bool learnt = true;
    while (learnt && !grid_.Solved() && !found_.Enough()) {
        learnt = false;
        const Outcome outcome = Sweep(learnt, best);
        if (outcome != Outcome::Consistent) return outcome;
    }
    return Outcome::Consistent;
}

Outcome Prober::Sweep(bool& learnt, size_t& best) {
    uint64_t bestScore = 0;
    for (size_t square = 0; square < grid_.domains().size(); ++square) {
        if (IsDecided(grid_.at(square))) continue;
        uint64_t score = 1;
        if (Unchanged(square)) {
            score = scores_[square];
        } else {
            size_t settled = 0;
            // The clock is read before the probes, so a lasting change they make to a line they
            // read counts as later and has the square probed again.
            const uint64_t before = grid_.clock();
            const Outcome outcome = ProbeSquare(square, learnt, score, settled);
            if (outcome != Outcome::Consistent || found_.Enough()) return outcome;
            if (!probedAt_.empty()) {
                probedAt_[square] = before;
                scores_[square] = score;
                settled_[square] = static_cast<uint32_t>(settled);
            }
        }
        // A tie goes to the later square. If a later probe in this sweep decides the chosen
        // square, `learnt` is set and the next sweep chooses anew.
        if (!IsDecided(grid_.at(square)) && score >= bestScore) {
            bestScore = score;
            best = square;
        }
    }
    return Outcome::Consistent;
}

bool Prober::Unchanged(size_t square) const {
    if (probedAt_.empty()) return false;
    const uint64_t at = probedAt_[square];
    // With 12 squares open, a square whose probe once settled 12 is probed again, as that probe
    // would complete a picture to be added.
    if (at == kNever || settled_[square] >= grid_.open()) return false;
    const uint64_t* const read = &read_[square * words_];
    const size_t bits = words_ * 64;
    for (size_t word = 0; word < words_; ++word) {
        for (uint64_t rest = read[word]; rest != 0; rest &= rest - 1) {
            const size_t bit = word * 64 + static_cast<size_t>(std::countr_zero(rest));
            for (size_t line = bit; line < lines_; line += bits) {
                if (grid_.StampOf(line) > at) return false;
            }
        }
    }
    return true;
}

// Probes each value of `square`, ruling out those that contradict and keeping what all the
// others imply; `learnt` is set when either narrowed the grid. Contradiction when no value
// is left, OutOfTime when time ran out.
Outcome Prober::ProbeSquare(size_t square, bool& learnt, uint64_t& score, size_t& settled) {
    touched_.clear();
    const std::span<uint64_t> read =
        read_.empty() ? std::span<uint64_t>() : std::span(&read_[square * words_], words_);
    // Cleared once per square, not per value, as the note gathers the lines read by the probes of
    // all its values.
    std::fill(read.begin(), read.end(), 0);
    size_t standing = 0;
    const Domain values = grid_.at(square);
    for (Domain rest = values; rest != 0; rest &= static_cast<Domain>(rest - 1)) {
        const auto value = static_cast<Domain>(rest & -rest);
        // `values` was taken before the loop, and ruling out an earlier value may since have
        // removed this one or decided the square.
        if ((grid_.at(square) & value) == 0 || IsDecided(grid_.at(square))) continue;
        if (deadline_.Passed()) return Outcome::OutOfTime;
        ++counters_.probes;
        const size_t mark = grid_.Mark();
        // Stamps are held until after the undo, so that a trial taken back does not make its lines
        // look changed. The lasting Restrict further down comes after the release.
        grid_.HoldStamps(true);
        propagation_.NoteSolvedInto(read);
        const size_t open = grid_.open();
        propagation_.Restrict(square, value);
        const Outcome outcome = propagation_.Run();
        propagation_.NoteSolvedInto({});
        if (outcome == Outcome::Consistent) {
            if (grid_.Solved()) found_.AddGrid(grid_);
            // Has to precede the undo, since Note reads the domains the trial left in the grid.
            Note(mark, ++standing);
            settled = std::max(settled, open - grid_.open());
        }
        // The product favours squares where each value changes much: 5 and 12 changes score 60,
        // while 1 and 40 score only 40.
        score *= grid_.Mark() - mark;
        grid_.Undo(mark);
        grid_.HoldStamps(false);
        if (found_.Enough() || outcome == Outcome::OutOfTime) return outcome;
        if (outcome == Outcome::Consistent) continue;
        learnt = true;
        // The trial is undone by now, so this narrowing stays. A contradiction from the run that
        // follows is one of the grid itself, not of a guess.
        propagation_.Restrict(square, static_cast<Domain>(grid_.at(square) & ~value));
        const Outcome after = propagation_.Run();
        if (after != Outcome::Consistent) return after;
    }
    if (standing < 2 || IsDecided(grid_.at(square))) return Outcome::Consistent;
    return KeepWhatAllImply(standing, learnt);
}

// The domains that the `standing`-th value left standing gave the squares it changed.
void Prober::Note(size_t mark, size_t standing) {
    // A new number for each trial makes old `seenIn_` entries stale without clearing them, and
    // lets a square changed several times in one trial count once.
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

Outcome Prober::KeepWhatAllImply(size_t standing, bool& learnt) {
    // Counts left over from other squares do no harm: only `touched_` squares are read, and the
    // first standing value set their counts to 1.
    for (const size_t changed : touched_) {
        const bool byAll = impliedBy_[changed] == standing;
        impliedBy_[changed] = 0;
        if (!byAll || (grid_.at(changed) & ~implied_[changed]) == 0) continue;
        learnt = true;
        if (!propagation_.Restrict(changed, implied_[changed])) return Outcome::Contradiction;
    }
    // One run after the loop propagates all the restrictions together.
    return propagation_.Run();
}

Outcome Probe(GridState& grid, Propagation& propagation, SolveCounters& counters,
              const Deadline& deadline, FoundPictures& found, size_t& best) {
    // The notes last for this call only, so they spare repeated probes between its own sweeps but
    // not between calls.
    Prober prober(grid, propagation, counters, deadline, found);
    return prober.Probe(best);
}

}  // namespace hintloom
