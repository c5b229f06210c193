#pragma once

#include "model/puzzle.h"

namespace hintloom {

// What every solve refuses before it starts.

// Beyond kMaxSolveSquares, or a line whose tables would take more than kMaxLineTable.
bool TooLargeToSolve(const Puzzle& puzzle);

// A run of a colour the grid cannot hold (outside 1..9), which the line solver does not take.
bool HasImpossibleColour(const Puzzle& puzzle);

}  // namespace hintloom
