#include "solver/probing.h"

namespace hintloom {
namespace {

// Probes each value of `square`, ruling out those that contradict; `ruledOut` is set when one
// was. Contradiction when no value is left, OutOfTime when time ran out.
Outcome ProbeSquare(size_t square, GridState& grid, Propagation& propagation,
                    SolveCounters& counters, const Deadline& deadline, FoundPictures& found,
                    bool& ruledOut, uint64_t& score) {
    const Domain values = grid.at(square);
    score = 1;
    for (Domain rest = values; rest != 0; rest &= static_cast<Domain>(rest - 1)) {
        const auto value = static_cast<Domain>(rest & -rest);
        if ((grid.at(square) & value) == 0 || IsDecided(grid.at(square))) continue;
        if (deadline.Passed()) return Outcome::OutOfTime;
        ++counters.probes;
        const size_t mark = grid.Mark();
        propagation.Restrict(square, value);
        const Outcome outcome = propagation.Run();
        if (outcome == Outcome::Consistent && grid.Solved()) found.AddGrid(grid);
        score *= grid.Mark() - mark;
        grid.Undo(mark);
        if (found.Enough()) return Outcome::Consistent;
        if (outcome != Outcome::Contradiction) {
            if (outcome == Outcome::OutOfTime) return outcome;
            continue;
        }
        ruledOut = true;
        propagation.Restrict(square, static_cast<Domain>(grid.at(square) & ~value));
        const Outcome after = propagation.Run();
        if (after != Outcome::Consistent) return after;
    }
    return Outcome::Consistent;
}

}  // namespace

Outcome Probe(GridState& grid, Propagation& propagation, SolveCounters& counters,
              const Deadline& deadline, FoundPictures& found, size_t& best) {
    bool ruledOut = true;
    while (ruledOut && !grid.Solved() && !found.Enough()) {
        ruledOut = false;
        uint64_t bestScore = 0;
        for (size_t square = 0; square < grid.domains().size(); ++square) {
            if (IsDecided(grid.at(square))) continue;
            uint64_t score = 0;
            const Outcome outcome =
                ProbeSquare(square, grid, propagation, counters, deadline, found, ruledOut, score);
            if (outcome != Outcome::Consistent || found.Enough()) return outcome;
            if (!IsDecided(grid.at(square)) && score >= bestScore) {
                bestScore = score;
                best = square;
            }
        }
    }
    return Outcome::Consistent;
}

}  // namespace hintloom
