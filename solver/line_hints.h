#pragma once

#include <cstdint>
#include <vector>

#include "model/puzzle.h"
#include "solver/domain.h"

namespace hintloom {

// The lines of a puzzle as the solver walks them: rows 0..height-1, then columns, each with its
// runs of length > 0 and the squares it crosses (a start and a step in the row-major grid).
// A free line holds its squares to nothing, as if it had no hint: what the other lines allow
// without it, when its hint is under suspicion.
struct SolverLine {
    std::vector<Run> runs;
    size_t first = 0;
    size_t step = 1;
    size_t count = 0;
    bool free = false;
};

struct LineHints {
    size_t width = 0;
    size_t height = 0;
    std::vector<SolverLine> lines;
    Domain full = 1;  // empty and every colour some run has

    size_t squares() const { return width * height; }
    size_t RowOf(size_t square) const { return square / width; }
    size_t ColumnLineOf(size_t square) const { return height + square % width; }
};

// Lines missing from the puzzle are taken as empty.
LineHints LineHintsOf(const Puzzle& puzzle);

}  // namespace hintloom
