#include "solver/probing.h"

namespace hintloom {
namespace {

// Probes each value of `square`, ruling out those that contradict; `ruledOut` is set when one
// was. Contradiction when no value is left, OutOfTime when time ran out.
Outcome ProbeSquare(size_t square, GridState& grid, Propagation& propagation,
                    SolveCounters& counters, const Deadline& deadline, bool& ruledOut) {
    const Domain values = grid.at(square);
    for (Domain rest = values; rest != 0; rest &= static_cast<Domain>(rest - 1)) {
        const auto value = static_cast<Domain>(rest & -rest);
        if ((grid.at(square) & value) == 0 || IsDecided(grid.at(square))) continue;
        if (deadline.Passed()) return Outcome::OutOfTime;
        ++counters.probes;
        const size_t mark = grid.Mark();
        propagation.Restrict(square, value);
        const Outcome outcome = propagation.Run();
        grid.Undo(mark);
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
              const Deadline& deadline) {
    bool ruledOut = true;
    while (ruledOut && !grid.Solved()) {
        ruledOut = false;
        for (size_t square = 0; square < grid.domains().size(); ++square) {
            if (IsDecided(grid.at(square))) continue;
            const Outcome outcome =
                ProbeSquare(square, grid, propagation, counters, deadline, ruledOut);
            if (outcome != Outcome::Consistent) return outcome;
        }
    }
    return Outcome::Consistent;
}

}  // namespace hintloom
