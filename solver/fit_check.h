#pragma once

#include <vector>

#include "model/puzzle.h"

namespace hintloom {

// A hint line that no picture can give.
struct LineProblem {
    enum class Kind {
        TooLong,        // its runs need more squares than the line has
        UnknownColour,  // a run's colour is not one of the puzzle's colours
    };
    Kind kind = Kind::TooLong;
    Axis axis = Axis::Columns;
    int index = 0;       // 1-based
    int sourceLine = 0;  // the HintLine's
    int needed = 0;      // TooLong: the runs' lengths plus one square between runs of one colour
    int available = 0;   // TooLong: the line's squares
    int colour = 0;      // UnknownColour: the first such run's colour

    bool operator==(const LineProblem&) const = default;
};

// Every line whose runs cannot fit, columns first, then every line with a colour beyond the
// puzzle's colours (1..9 when it defines none).
std::vector<LineProblem> FitProblems(const Puzzle& puzzle);

// The squares that `runs` need at least, ignoring runs of length 0.
int SquaresNeeded(const std::vector<Run>& runs);

}  // namespace hintloom
