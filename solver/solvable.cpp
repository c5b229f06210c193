#include "solver/solvable.h"

#include <algorithm>
#include <cstdint>

#include "solver/solver.h"

namespace hintloom {

bool TooLargeToSolve(const Puzzle& puzzle) {
    const int64_t width = std::max<int64_t>(puzzle.width, 0);
    const int64_t height = std::max<int64_t>(puzzle.height, 0);
    if (width * height > kMaxSolveSquares) return true;
    const auto tableOf = [](const std::vector<HintLine>& lines, int64_t squares) {
        int64_t largest = 0;
        for (const HintLine& line : lines) {
            largest = std::max(largest, squares * static_cast<int64_t>(line.runs.size() + 1));
        }
        return largest;
    };
    return tableOf(puzzle.columns, height) > kMaxLineTable ||
           tableOf(puzzle.rows, width) > kMaxLineTable;
}

bool HasImpossibleColour(const Puzzle& puzzle) {
    for (const auto* lines : {&puzzle.columns, &puzzle.rows}) {
        for (const HintLine& line : *lines) {
            for (const Run& run : line.shownRuns()) {
                if (run.colour < 1 || run.colour > kMaxColours) return true;
            }
        }
    }
    return false;
}

}  // namespace hintloom
