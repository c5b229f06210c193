/*
 * Checks each hint line on its own, by adding up lengths and comparing colour numbers, so a puzzle
 * with no problem here may still have no picture. Columns are measured against the puzzle's height
 * and rows against its width. Lengths and colours are checked in separate passes, so a line that
 * fails both is listed twice.
 */
#include "solver/fit_check.h"

#include <optional>

namespace hintloom {
namespace {

// The colour of the first run with a length that `colours` does not define, if any.
std::optional<int> UnknownColour(const HintLine& line, int colours) {
    for (const Run& run : line.shownRuns()) {
        // Colours count from 1, so a run of colour 0 is reported too.
        if (run.colour < 1 || run.colour > colours) return run.colour;
    }
    return std::nullopt;
}

}  // namespace

// Runs of different colours may touch: lengths 3 and 2 in colour 1, then 4 in colour 2, need 3 + 1
// + 2 + 4 = 10.
int SquaresNeeded(const std::vector<Run>& runs) {
    int needed = 0;
    const Run* previous = nullptr;
    for (const Run& run : runs) {
        // Skipped before `previous` is set, so the runs around it count as neighbours: 2, 0, 2 in
        // one colour need 5.
        if (run.length == 0) continue;
        needed += run.length;
        if (previous != nullptr && previous->colour == run.colour) ++needed;
        previous = &run;
    }
    return needed;
}

std::vector<LineProblem> FitProblems(const Puzzle& puzzle) {
    struct Side {
        Axis axis;
        const std::vector<HintLine>& lines;
        int available;
    };
    const Side sides[] = {{Axis::Columns, puzzle.columns, puzzle.height},
                          {Axis::Rows, puzzle.rows, puzzle.width}};
    const int colours =
        puzzle.colours.empty() ? kMaxColours : static_cast<int>(puzzle.colours.size());

    std::vector<LineProblem> problems;
    for (const Side& side : sides) {
        for (size_t i = 0; i < side.lines.size(); ++i) {
            const int needed = SquaresNeeded(side.lines[i].runs);
            if (needed <= side.available) continue;
            problems.push_back({.kind = LineProblem::Kind::TooLong,
                                .axis = side.axis,
                                .index = static_cast<int>(i) + 1,
                                .sourceLine = side.lines[i].sourceLine,
                                .needed = needed,
                                .available = side.available});
        }
    }
    // Merging this loop into the one above would break the order of the result, every TooLong
    // before any UnknownColour.
    for (const Side& side : sides) {
        for (size_t i = 0; i < side.lines.size(); ++i) {
            const std::optional<int> colour = UnknownColour(side.lines[i], colours);
            if (!colour) continue;
            problems.push_back({.kind = LineProblem::Kind::UnknownColour,
                                .axis = side.axis,
                                .index = static_cast<int>(i) + 1,
                                .sourceLine = side.lines[i].sourceLine,
                                .colour = *colour});
        }
    }
    return problems;
}

}  // namespace hintloom
