#pragma once

#include <cstdint>
#include <vector>

#include "model/puzzle.h"

namespace hintloom {

// Gives `puzzle`, whose width and height are set, the clues of `picture`, row by row (0 empty,
// else the colour number), an empty line as a run of length 0. A Failure naming the puzzle's
// source when a line holds a run or runs a puzzle file cannot, naming the row or column, and where
// the picture has lines (`rowLines`, one a row) at the line and character of the run's first
// square.
void SetCluesOfPicture(Puzzle& puzzle, const std::vector<uint8_t>& picture,
                       const std::vector<int>& rowLines);

}  // namespace hintloom
