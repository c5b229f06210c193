#include "solver/line_hints.h"

namespace hintloom {
namespace {

SolverLine LineOf(const std::vector<HintLine>& hints, size_t index, size_t first, size_t step,
                  size_t count, Domain& full) {
    SolverLine line;
    line.first = first;
    line.step = step;
    line.count = count;
    if (index >= hints.size()) return line;
    for (const Run& run : hints[index].shownRuns()) {
        line.runs.push_back(run);
        full |= DomainOf(run.colour);
    }
    return line;
}

}  // namespace

LineHints LineHintsOf(const Puzzle& puzzle) {
    LineHints hints;
    hints.width = static_cast<size_t>(puzzle.width);
    hints.height = static_cast<size_t>(puzzle.height);
    hints.lines.reserve(hints.width + hints.height);
    for (size_t r = 0; r < hints.height; ++r) {
        hints.lines.push_back(LineOf(puzzle.rows, r, r * hints.width, 1, hints.width, hints.full));
    }
    for (size_t c = 0; c < hints.width; ++c) {
        hints.lines.push_back(LineOf(puzzle.columns, c, c, hints.width, hints.height, hints.full));
    }
    return hints;
}

}  // namespace hintloom
